#pragma once
// Quiet nights: outside the sessions the cycle reads once after each close and then rests until
// the next opening, looking at the clock again at least once every refresh interval.

#include "market/calendar.h"

#include <QStringList>
#include <optional>

namespace tickwin::common {
class Settings;
}

namespace tickwin::market {

// The calendar the cycle rests by: from the MARKET settings when quiet nights are on (as asked,
// else as MARKET QuietOutsideHours says), none when they are off. notes as for
// CalendarFromSettings.
std::optional<Calendar> QuietNightsCalendar(const common::Settings& settings,
                                            std::optional<bool> asked, QStringList* notes);

// What the cycle does after a pass that began at passStart: nothing (a pass is due, because a
// session is under way or one closed since the pass began), or the seconds to wait before asking
// again: until the next opening, at most the interval (60 seconds when the interval is none).
std::optional<qint32> QuietWait(const Calendar& calendar, const QDateTime& now,
                                const QDateTime& passStart, qint32 interval);

} // namespace tickwin::market
