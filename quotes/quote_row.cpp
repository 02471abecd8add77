#include "quotes/quote_row.h"

namespace tickwin::quotes {

QString CodeCaption(const std::optional<common::StockCode>& code) {
    if (!code)
        return QStringLiteral("0");
    const std::optional<int> number = code->number();
    return number ? QString::number(*number) : code->text();
}

QuoteRowCaptions CutQuoteRow(const broker::QuoteRecord& record, const QuoteRowCaptions& previous,
                             const broker::PageMap& map) {
    QuoteRowCaptions captions = previous;
    const QString code = CodeCaption(record.Code);
    if (record.Name.contains(kUnknownStockMark)) {
        captions.name = u' ' + code + kUnavailable;
        return captions;
    }
    captions.name =
        record.Name.isEmpty() ? u' ' + code + kUnavailable : u' ' + code + u' ' + record.Name;
    if (!record.Price.isEmpty()) {
        // After the label and the one character behind it, 20 characters hold the price and
        // what follows it after a space; without a space the characters are shown as they are.
        const QString window = record.Price.mid(map.priceLabel.size() + 1, 20);
        const qsizetype space = window.indexOf(u' ');
        captions.price = u' ' + (space < 0 ? window : window.left(space));
    }
    if (!record.Change.isEmpty())
        captions.change = record.Change.mid(map.changeLabel.size(), 100);
    if (!record.Volume.isEmpty())
        captions.volume = record.Volume;
    return captions;
}

} // namespace tickwin::quotes
