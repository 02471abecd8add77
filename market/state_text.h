#pragma once
// The market's state in words, for the quote list's tooltip and the command line.

#include "market/calendar.h"

#include <QString>

namespace tickwin::market {

// The state's name in Japanese (前場, 昼休み...).
QString PhaseName(Phase phase);
// One line: the state and the change that comes next, with its date when that is not the day of
// now (in Japan): "市場: 昼休み (12:30 後場開始)", "市場: 休場日 (1/5(月) 9:00 前場開始)". The
// times are Japan's; where the clock of localZone (the reader's) differs from Japan's, the line
// says so: "市場: 休場日 (日本時間 1/5(月) 9:00 前場開始)".
QString MarketLine(const MarketState& state, const QDateTime& now, const QTimeZone& localZone);
// Whether a price read at that time is the day's closing price: read after the last session of
// a trading day, or on a closed day.
bool IsClosingPrice(const MarketState& state);
// A short word for the state, for JSON.
QString PhaseKey(Phase phase);

} // namespace tickwin::market
