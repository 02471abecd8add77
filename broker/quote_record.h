#pragma once
// One stock's quote as read from its page: raw element texts, cut for display elsewhere.

#include <QString>

namespace tickwin::broker {

struct QuoteRecord {
    // The code as typed, letters upper-cased ("0123", "130A"); empty when the walk visited no
    // element or the text is no stock code.
    QString Code;
    QString Name;
    QString Price;
    QString Change;
    QString Volume;

    friend bool operator==(const QuoteRecord&, const QuoteRecord&) = default;
};

} // namespace tickwin::broker
