#include "market/quiet_nights.h"

#include "common/setting_keys.h"
#include "common/settings.h"

#include <algorithm>

namespace tickwin::market {

namespace {
// With no refresh interval the clock is still looked at this often.
constexpr qint32 kLongestLook = 60;
} // namespace

std::optional<Calendar> QuietNightsCalendar(const common::Settings& settings,
                                            std::optional<bool> asked, QStringList* notes) {
    if (!asked.value_or(settings.isOn(common::keys::QuietOutsideHours)))
        return std::nullopt;
    return CalendarFromSettings(settings, notes);
}

std::optional<qint32> QuietWait(const Calendar& calendar, const QDateTime& now,
                                const QDateTime& passStart, qint32 interval) {
    if (calendar.isOpen(now))
        return std::nullopt;
    const QDateTime lastClose = calendar.lastCloseAtOrBefore(now);
    if (lastClose.isValid() && passStart < lastClose)
        return std::nullopt; // the closing prices have not been read yet
    const qint32 look = interval > 0 ? interval : kLongestLook;
    const QDateTime opening = calendar.stateAt(now).sessionOpen;
    if (!opening.isValid())
        return look;
    // Whole seconds, rounded up, so the pass after the wait falls in the session.
    const qint64 untilOpening = (now.msecsTo(opening) + 999) / 1000;
    return qint32(std::clamp<qint64>(untilOpening, 1, look));
}

} // namespace tickwin::market
