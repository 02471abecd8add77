#pragma once
// The captions one quote gives its row of the quote list: the raw page texts cut for display.

#include "broker/page_map.h"
#include "broker/quote_record.h"

#include <QString>

namespace tickwin::quotes {

struct QuoteRowCaptions {
    QString name;
    QString price;
    QString change;
    QString volume;

    friend bool operator==(const QuoteRowCaptions&, const QuoteRowCaptions&) = default;
};

inline const QString kUnavailable = QStringLiteral(u" 取得不可");
inline const QString kUnknownStockMark = QStringLiteral(u"対象銘柄");

// The code as a row shows it: a digit code as its number ("0123" shows 123), a code with a
// letter as it is, a record without a code as 0.
QString CodeCaption(const std::optional<common::StockCode>& code);

// The row's captions after showing the record; an empty field keeps the previous caption. The
// price and change cells begin with their labels, so the values are cut after the labels of the
// map the page was read by: with the designed labels, from the 5th and the 4th character.
QuoteRowCaptions CutQuoteRow(const broker::QuoteRecord& record, const QuoteRowCaptions& previous,
                             const broker::PageMap& map);

} // namespace tickwin::quotes
