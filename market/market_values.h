#pragma once
// The forms of the MARKET settings' values, read and checked in one place: a list of sessions
// ("09:00-11:30,12:30-15:30") and a list of dates ("2026-12-30,2027-01-04"). Their kinds' checks
// before a write are registered here, beside the readers (common/setting_checks.h).

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

namespace tickwin::market {

struct SessionHours {
    QTime open;
    QTime close;
    bool operator==(const SessionHours&) const = default;
};

// Sessions in the day's order, each opening before it closes and after the one before closed;
// nothing when the text is not such a list.
std::optional<QList<SessionHours>> ParseSessions(const QString& text);
// Why the text is no list of sessions; empty when it is one.
QString SessionsProblem(const QString& text);

// Dates written YYYY-MM-DD, separated by commas (spaces around them allowed); the empty text is
// the empty list. Nothing when one of them is no date.
std::optional<QList<QDate>> ParseDateList(const QString& text);
// Why the text is no list of dates, naming the first bad one; empty when it is one.
QString DateListProblem(const QString& text);

} // namespace tickwin::market
