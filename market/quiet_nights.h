#pragma once
// Quiet nights: outside the sessions the cycle reads once after each close and then rests until
// the next opening, looking at the clock again at least once every refresh interval.

#include "market/calendar.h"

#include <optional>

namespace tickwin::market {

// What the cycle does after a pass that began at passStart: nothing (a pass is due, because a
// session is under way or one closed since the pass began), or the seconds to wait before asking
// again: until the next opening, at most the interval (60 seconds when the interval is none).
std::optional<qint32> QuietWait(const Calendar& calendar, const QDateTime& now,
                                const QDateTime& passStart, qint32 interval);

} // namespace tickwin::market
