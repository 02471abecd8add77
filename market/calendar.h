#pragma once
// The Tokyo exchange's calendar and clock: which days it trades, its sessions on a day, and the
// market's state at any moment with the change that comes next. All in Japan time, whatever the
// machine's zone.

#include "common/setting_reader.h"
#include "market/market_values.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <optional>

namespace tickwin::common {
class Settings;
}

namespace tickwin::market {

enum class Phase {
    BeforeOpen,     // a trading day, before the first session
    Morning,        // the first session
    Lunch,          // between two sessions
    Afternoon,      // a later session
    ClosingAuction, // the last minutes before the close: prices quoted, nothing traded
    AfterClose,     // a trading day, after the last session
    ClosedDay,      // a weekend, holiday or year-end day
};

struct MarketState {
    Phase phase = Phase::ClosedDay;
    QDateTime nextChange; // Japan time
    Phase nextPhase = Phase::Morning;
    // The session under way, or the next one.
    QDateTime sessionOpen;
    QDateTime sessionClose;
};

const QTimeZone& JapanZone();
// The moment in Japan time.
QDateTime InJapan(const QDateTime& time);

class Calendar {
public:
    // The built-in sessions and days.
    Calendar() = default;
    // Sessions replacing the built-in ones (none: the built-in ones); days closed or open
    // whatever the rule says.
    Calendar(QList<SessionHours> sessions, const QList<QDate>& closedDays,
             const QList<QDate>& openDays);

    bool isTradingDay(const QDate& date) const;
    // Why the exchange is closed that day (the holiday's name, 土曜日, 年末年始...); nothing on a
    // trading day.
    std::optional<QString> closedReason(const QDate& date) const;
    // The day's sessions; none on a closed day.
    QList<SessionHours> sessionsOn(const QDate& date) const;
    MarketState stateAt(const QDateTime& time) const;
    // In a session, closing auction included.
    bool isOpen(const QDateTime& time) const;
    // The last close of a session at or before the time; invalid when none is near.
    QDateTime lastCloseAtOrBefore(const QDateTime& time) const;

private:
    // The first trading day after the date; invalid when none comes within a long stretch.
    QDate nextTradingDay(const QDate& date) const;
    // When the closing auction begins on a trading day; invalid when the day has none.
    QTime closingAuction(const QDate& date) const;

    QList<SessionHours> m_sessions;
    QSet<QDate> m_closed;
    QSet<QDate> m_open;
};

// The calendar the MARKET settings ask for. A value that is malformed counts as absent and adds a
// line to notes saying so.
Calendar CalendarFromSettings(const common::Settings& settings, QStringList* notes);

} // namespace tickwin::market
