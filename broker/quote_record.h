#pragma once
// One stock's quote as read from its page: raw element texts, cut for display elsewhere.

#include "common/stock_code.h"

#include <QString>
#include <optional>

namespace tickwin::broker {

struct QuoteRecord {
    // The code asked for, set as the walk visits an element; none when it visited no element.
    std::optional<common::StockCode> Code;
    QString Name;
    QString Price;
    QString Change;
    QString Volume;

    friend bool operator==(const QuoteRecord&, const QuoteRecord&) = default;
};

} // namespace tickwin::broker
