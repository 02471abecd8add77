#pragma once
// The walk over a quote page's body elements that fills a QuoteRecord. It needs nothing of the
// browser but the element texts in document order, so it runs and is tested without a network.

#include "broker/quote_record.h"

#include <QString>
#include <functional>
#include <optional>

namespace tickwin::broker {

// An element's whole text; nullopt when it cannot be read.
using ElementText = std::optional<QString>;

inline const QString kDelayedNotice = QStringLiteral(u"株価：20分ディレイ   ");
inline const QString kPriceLabel = QStringLiteral(u"現在値");
inline const QString kChangeLabel = QStringLiteral(u"前日比");
inline const QString kVolumeLabel = QStringLiteral(u" 出来高");
inline const QString kLoggedIn = QStringLiteral("OK");
inline const QString kLoginFailed = QStringLiteral("NG");
// Zero-based element numbers of the stock's name in the delayed and the real-time layout.
inline constexpr qsizetype kDelayedNameIndex = 265;
inline constexpr qsizetype kRealTimeNameIndex = 282;

// Clears the record and walks count elements. processMessages runs twice at every element
// (before the notice test and between the price and change tests), where the program lets
// other windows' handlers run.
void WalkQuotePage(qsizetype count, const std::function<ElementText(qsizetype)>& textAt,
                   const QString& codeText, QuoteRecord& record, QString& loginStatus,
                   const std::function<void()>& processMessages = {});

} // namespace tickwin::broker
