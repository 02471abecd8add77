#pragma once
// The walk over a quote page's body elements that fills a QuoteRecord. It needs nothing of the
// browser but the element texts in document order, so it runs and is tested without a network.

#include "broker/page_map.h"
#include "broker/quote_record.h"

#include <QString>
#include <functional>
#include <optional>

namespace tickwin::broker {

// An element's whole text; nullopt when it cannot be read.
using ElementText = std::optional<QString>;

inline const QString kLoggedIn = QStringLiteral("OK");
inline const QString kLoginFailed = QStringLiteral("NG");

// Clears the record and walks count elements. processMessages runs twice at every element
// (before the notice test and between the price and change tests), where the program lets
// other windows' handlers run. The map says where the name, the labels and the notice are.
void WalkQuotePage(qsizetype count, const std::function<ElementText(qsizetype)>& textAt,
                   const common::StockCode& code, QuoteRecord& record, QString& loginStatus,
                   const std::function<void()>& processMessages = {},
                   const PageMap& map = DesignedPageMap());

} // namespace tickwin::broker
