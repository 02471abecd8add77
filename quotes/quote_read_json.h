#pragma once
// A read as one line of JSON, the same fields in every command of tickwin-cli.

#include "quotes/quote_read.h"

#include <QString>

namespace tickwin::quotes {

// {"change":…,"code":"4755","login":…,"name":…,"price":…,"time":"2026-12-14T14:03:12+09:00",
// "volume":…} on one line, without the line end.
QString QuoteReadJson(const QuoteRead& read);

} // namespace tickwin::quotes
