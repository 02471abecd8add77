#include "quotes/quote_read.h"

#include "quotes/quote_row.h"
#include "quotes/row_times.h"

#include <cstdlib>

namespace tickwin::quotes {

QuoteRead ReadOf(const broker::QuoteRecord& record, const broker::PageMap& map,
                 const QString& loginStatus, const QDateTime& time, ReadShape shape) {
    QuoteRead read{QDateTime::fromSecsSinceEpoch(time.toSecsSinceEpoch()),
                   record.Code,
                   record.Name,
                   record.Price,
                   record.Change,
                   record.Volume,
                   loginStatus,
                   {}};
    const QuoteRowCaptions captions = CutQuoteRow(record, {}, map);
    // A failed read's texts are what the page had instead of a quote: no numbers to compute with.
    if (IsGoodRead(record))
        read.numbers = NumbersOfTexts(captions.price, captions.change, captions.volume);
    if (shape == ReadShape::Raw)
        return read;
    if (shape == ReadShape::Captions)
        read.name = captions.name;
    const bool trim = shape == ReadShape::Values;
    read.price = trim ? captions.price.trimmed() : captions.price;
    read.change = trim ? captions.change.trimmed() : captions.change;
    read.volume = trim ? captions.volume.trimmed() : captions.volume;
    return read;
}

QuoteRead CaptionsOfValues(QuoteRead values) {
    // A name's caption takes no label of the page.
    values.name =
        CutQuoteRow({values.code, values.name, {}, {}, {}}, {}, broker::DesignedPageMap()).name;
    // The price caption is the cut text behind one space.
    if (!values.price.isEmpty())
        values.price.prepend(u' ');
    return values;
}

QString ReadTimeText(const QDateTime& time) {
    const QDateTime local = time.toLocalTime();
    // In minutes; the sign is written apart from the hours and minutes, so -210 gives -03:30.
    const int offset = local.offsetFromUtc() / 60;
    return local.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + (offset < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2")
               .arg(std::abs(offset) / 60, 2, 10, QChar(u'0'))
               .arg(std::abs(offset) % 60, 2, 10, QChar(u'0'));
}

} // namespace tickwin::quotes
