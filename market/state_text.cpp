/*
 * Puts a market state into words: names for display, fixed keys for JSON and one line that joins
 * the present phase to the next change. The switches name each phase and have no default, so a
 * compiler can warn when a new one is left out. Dates and times in the line are worked out in
 * Japan time, and the reader's own zone decides only whether that is said.
 */
#include "market/state_text.h"

namespace tickwin::market {

namespace {

// What the change to a phase is called, as the next event.
QString ChangeName(Phase phase) {
    switch (phase) {
    case Phase::Morning:
        return QStringLiteral(u"前場開始");
    case Phase::Lunch:
        return QStringLiteral(u"前場終了");
    case Phase::Afternoon:
        return QStringLiteral(u"後場開始");
    case Phase::ClosingAuction:
        return QStringLiteral(u"クロージング・オークション開始");
    case Phase::AfterClose:
        return QStringLiteral(u"大引け");
    // These two have no event wording of their own, so the phase's plain name stands in.
    case Phase::BeforeOpen:
    case Phase::ClosedDay:
        break;
    }
    return PhaseName(phase);
}

} // namespace

QString PhaseName(Phase phase) {
    switch (phase) {
    case Phase::BeforeOpen:
        return QStringLiteral(u"取引開始前");
    case Phase::Morning:
        return QStringLiteral(u"前場");
    case Phase::Lunch:
        return QStringLiteral(u"昼休み");
    case Phase::Afternoon:
        return QStringLiteral(u"後場");
    case Phase::ClosingAuction:
        return QStringLiteral(u"クロージング・オークション");
    case Phase::AfterClose:
        return QStringLiteral(u"大引け後");
    case Phase::ClosedDay:
        return QStringLiteral(u"休場日");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

QString PhaseKey(Phase phase) {
    switch (phase) {
    case Phase::BeforeOpen:
        return QStringLiteral("before-open");
    case Phase::Morning:
        return QStringLiteral("morning");
    case Phase::Lunch:
        return QStringLiteral("lunch");
    case Phase::Afternoon:
        return QStringLiteral("afternoon");
    case Phase::ClosingAuction:
        return QStringLiteral("closing-auction");
    case Phase::AfterClose:
        return QStringLiteral("after-close");
    case Phase::ClosedDay:
        return QStringLiteral("closed-day");
    }
    return {};
}

QString MarketLine(const MarketState& state, const QDateTime& now, const QTimeZone& localZone) {
    QString line = QStringLiteral(u"市場: ") + PhaseName(state.phase);
    // With no known next change, the line ends after the phase's name.
    if (!state.nextChange.isValid())
        return line;
    // Starts on Monday because dayOfWeek() counts from 1 for Monday to 7 for Sunday; less one, it
    // is the index here.
    static const QString kWeekdays = QStringLiteral(u"月火水木金土日");
    const QDateTime next = InJapan(state.nextChange);
    QString when = next.time().toString(QStringLiteral("H:mm"));
    // Both dates are taken in Japan: at 23:30 UTC on the 4th it is already the 5th there, so a
    // 9:00 opening on the 5th shows no date.
    if (next.date() != InJapan(now).date())
        when = QStringLiteral("%1/%2(%3) ")
                   .arg(next.date().month())
                   .arg(next.date().day())
                   .arg(kWeekdays.at(next.date().dayOfWeek() - 1)) +
               when;
    // Read beside times of the reader's clock (the tip's 最終取得), Japan's must be named.
    const auto sameClock = [&localZone](const QDateTime& at) {
        // Offsets are compared, not zone names, so another zone at UTC+9 counts as the same clock.
        // An invalid zone counts as different.
        return localZone.isValid() && localZone.offsetFromUtc(at) == JapanZone().offsetFromUtc(at);
    };
    // Both moments are tested because the local offset can change between them, as when daylight
    // saving time begins or ends.
    if (!sameClock(now) || !sameClock(state.nextChange))
        when = QStringLiteral(u"日本時間 ") + when;
    return line + QStringLiteral(" (") + when + u' ' + ChangeName(state.nextPhase) + u')';
}

bool IsClosingPrice(const MarketState& state) {
    return state.phase == Phase::AfterClose || state.phase == Phase::ClosedDay;
}

} // namespace tickwin::market
