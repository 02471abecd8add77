#pragma once
// A read as one line of JSON, the same fields in every command of tickwin-cli.

#include "quotes/quote_read.h"

#include <QJsonObject>
#include <QString>

namespace tickwin::quotes {

// {"change":…,"changePercent":"0.48","changeValue":"15","code":"4755","login":…,"name":…,
// "price":…,"priceValue":"3150","time":"2026-12-14T14:03:12+09:00","volume":…,
// "volumeValue":"1234500"} on one line, without the line end. The numbers are strings of the
// exact decimal, so no reader loses a digit, and null where the text is no number. extra adds
// the members of the layers above (a holding).
QString QuoteReadJson(const QuoteRead& read, const QJsonObject& extra = {});

// The exact decimal as a JSON string, null for none.
QJsonValue DecimalJson(const std::optional<Decimal>& value);

} // namespace tickwin::quotes
