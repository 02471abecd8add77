#pragma once
// One stock's quote as read from its page: raw element texts, cut for display elsewhere.

#include <QString>

namespace tickwin::broker {

struct QuoteRecord {
    qint16 Code = 0;
    QString Name;
    QString Price;
    QString Change;
    QString Volume;

    friend bool operator==(const QuoteRecord&, const QuoteRecord&) = default;
};

} // namespace tickwin::broker
