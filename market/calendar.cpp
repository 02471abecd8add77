/*
 * Tells when the Japanese market trades: which days are open, their sessions, the phase at a
 * moment and the last close. closedReason decides about a day, sessionsOn builds on it for the
 * hours, and stateAt and lastCloseAtOrBefore walk those sessions after turning the given time into
 * Japan time. Sessions from the settings replace the built-in hours on every trading day.
 * CalendarFromSettings reads the three settings and drops malformed ones with a note.
 */
#include "market/calendar.h"

#include "common/setting_keys.h"
#include "common/setting_reader.h"
#include "common/settings.h"
#include "market/holidays.h"

namespace tickwin::market {

namespace {

// The afternoon session has run to 15:30, with a closing auction from 15:25, since this day.
const QDate kLongAfternoonFrom(2024, 11, 5);
constexpr int kClosingAuctionMinutes = 5;
// How far the calendar looks for the next or previous trading day before giving up: far beyond
// any closure the settings could reasonably list.
constexpr int kSearchDays = 400;

QDateTime At(const QDate& date, const QTime& time) {
    return QDateTime(date, time, JapanZone());
}

} // namespace

// Built once, at the first call, so the reference stays good for later callers.
const QTimeZone& JapanZone() {
    static const QTimeZone zone("Asia/Tokyo");
    return zone;
}

QDateTime InJapan(const QDateTime& time) {
    return time.toTimeZone(JapanZone());
}

Calendar::Calendar(QList<SessionHours> sessions, const QList<QDate>& closedDays,
                   const QList<QDate>& openDays)
    : m_sessions(std::move(sessions)), m_closed(closedDays.begin(), closedDays.end()),
      m_open(openDays.begin(), openDays.end()) {}

std::optional<QString> Calendar::closedReason(const QDate& date) const {
    // The order of the tests is the order of precedence: a date in the open list trades even when
    // it is also in the closed list, a weekend day or a holiday.
    if (m_open.contains(date))
        return std::nullopt;
    if (m_closed.contains(date))
        return QStringLiteral(u"休場日");
    if (date.dayOfWeek() == Qt::Saturday)
        return QStringLiteral(u"土曜日");
    if (date.dayOfWeek() == Qt::Sunday)
        return QStringLiteral(u"日曜日");
    if (const QString holiday = HolidayName(date); !holiday.isEmpty())
        return holiday;
    // Comes after HolidayName, so a day from 31 December to 3 January that has a holiday name is
    // reported by that name.
    if ((date.month() == 12 && date.day() == 31) || (date.month() == 1 && date.day() <= 3))
        return QStringLiteral(u"年末年始");
    return std::nullopt;
}

bool Calendar::isTradingDay(const QDate& date) const {
    // Validity is tested first, since an invalid date has no weekday or month for closedReason to
    // match.
    return date.isValid() && !closedReason(date);
}

QList<SessionHours> Calendar::sessionsOn(const QDate& date) const {
    if (!isTradingDay(date))
        return {};
    // Configured hours are used only when there are some, so an empty result means a closed day
    // and nothing else. stateAt relies on that.
    if (!m_sessions.isEmpty())
        return m_sessions;
    const QTime close = date >= kLongAfternoonFrom ? QTime(15, 30) : QTime(15, 0);
    return {{QTime(9, 0), QTime(11, 30)}, {QTime(12, 30), close}};
}

QTime Calendar::closingAuction(const QDate& date) const {
    // The auction belongs to the built-in hours alone. The null time returned otherwise is
    // invalid, which stateAt takes as no auction.
    if (!m_sessions.isEmpty() || date < kLongAfternoonFrom)
        return {};
    return QTime(15, 30).addSecs(-60 * kClosingAuctionMinutes);
}

QDate Calendar::nextTradingDay(const QDate& date) const {
    // Starts at 1, so the given date is never its own answer. After kSearchDays without a trading
    // day the result is a null date.
    for (int step = 1; step <= kSearchDays; ++step) {
        const QDate day = date.addDays(step);
        if (isTradingDay(day))
            return day;
    }
    return {};
}

// Goes through the day's sessions in order and stops at the first that has not closed yet. This
// needs the sessions sorted by time. A session includes its opening minute but not its closing
// time.
MarketState Calendar::stateAt(const QDateTime& time) const {
    const QDateTime japan = InJapan(time);
    const QDate date = japan.date();
    const QTime clock = japan.time();
    const QList<SessionHours> sessions = sessionsOn(date);
    MarketState state;
    // Used on a closed day and after the last close, when the next change is the opening of a
    // later day. If none is found, nextChange is left as it was.
    auto openOfNextDay = [&](Phase phase) {
        state.phase = phase;
        const QDate next = nextTradingDay(date);
        if (!next.isValid())
            return;
        // first() needs a non-empty list, which a day from nextTradingDay has.
        const SessionHours first = sessionsOn(next).first();
        state.nextChange = state.sessionOpen = At(next, first.open);
        state.sessionClose = At(next, first.close);
        state.nextPhase = Phase::Morning;
    };
    if (sessions.isEmpty()) {
        openOfNextDay(Phase::ClosedDay);
        return state;
    }
    for (qsizetype i = 0; i < sessions.size(); ++i) {
        const SessionHours& session = sessions[i];
        const bool last = i == sessions.size() - 1;
        state.sessionOpen = At(date, session.open);
        state.sessionClose = At(date, session.close);
        if (clock < session.open) {
            // Before the first session it is BeforeOpen, before a later one Lunch. With the
            // built-in hours, 12:00 is past the 11:30 close and before 12:30, so it is Lunch with
            // Afternoon next.
            state.phase = i == 0 ? Phase::BeforeOpen : Phase::Lunch;
            state.nextChange = state.sessionOpen;
            state.nextPhase = i == 0 ? Phase::Morning : Phase::Afternoon;
            return state;
        }
        // At exactly 11:30 the morning is over, and the next round of the loop finds Lunch.
        if (clock >= session.close)
            continue;
        // Only the last session can end in an auction, so the morning leads to Lunch.
        const QTime auction = last ? closingAuction(date) : QTime();
        if (auction.isValid() && clock >= auction) {
            state.phase = Phase::ClosingAuction;
            state.nextChange = state.sessionClose;
            state.nextPhase = Phase::AfterClose;
        } else {
            state.phase = i == 0 ? Phase::Morning : Phase::Afternoon;
            // With the long afternoon, 15:10 is Afternoon with the auction next at 15:25, and from
            // then on the branch above runs to 15:30.
            state.nextChange = auction.isValid() ? At(date, auction) : state.sessionClose;
            state.nextPhase = auction.isValid() ? Phase::ClosingAuction
                              : last            ? Phase::AfterClose
                                                : Phase::Lunch;
        }
        return state;
    }
    openOfNextDay(Phase::AfterClose);
    return state;
}

bool Calendar::isOpen(const QDateTime& time) const {
    const Phase phase = stateAt(time).phase;
    return phase == Phase::Morning || phase == Phase::Afternoon || phase == Phase::ClosingAuction;
}

QDateTime Calendar::lastCloseAtOrBefore(const QDateTime& time) const {
    const QDateTime japan = InJapan(time);
    for (int step = 0; step <= kSearchDays; ++step) {
        const QDate day = japan.date().addDays(-step);
        const QList<SessionHours> sessions = sessionsOn(day);
        // Latest session first, so the first close that is not after the time is the nearest. At
        // 12:00 on a trading day with the built-in hours that is 11:30 of the same day; at 08:00
        // the search goes back to an earlier day. A time equal to a close gets that close.
        for (auto it = sessions.rbegin(); it != sessions.rend(); ++it) {
            const QDateTime close = At(day, it->close);
            if (close <= japan)
                return close;
        }
    }
    return {};
}

Calendar CalendarFromSettings(const common::Settings& settings, QStringList* notes) {
    // Gives the text only if its check finds no problem. Unset and malformed both come back empty,
    // but only the malformed one leaves a note, and none is written when notes is null.
    auto stored = [&](const common::SettingKey& key, auto problemOf) -> QString {
        const QString text = settings.stored(key);
        if (text == common::kNotFound)
            return {};
        const QString problem = problemOf(text);
        if (problem.isEmpty())
            return text;
        if (notes)
            notes->append(QStringLiteral("%1: %2; read as not set").arg(key.label(), problem));
        return {};
    };
    const QString sessions = stored(common::keys::Sessions, SessionsProblem);
    const QString closed = stored(common::keys::ClosedDays, DateListProblem);
    const QString open = stored(common::keys::OpenDays, DateListProblem);
    // value() needs a parsed result, so empty text is kept from it, and other text has already
    // passed SessionsProblem. The date lists fall back to empty ones instead.
    return Calendar(sessions.isEmpty() ? QList<SessionHours>() : ParseSessions(sessions).value(),
                    ParseDateList(closed).value_or(QList<QDate>()),
                    ParseDateList(open).value_or(QList<QDate>()));
}

} // namespace tickwin::market
