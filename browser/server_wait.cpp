#include "browser/server_wait.h"

#include <QHash>
#include <algorithm>

namespace tickwin::browser {

namespace {

QHash<QString, QDateTime>& Waits() {
    static QHash<QString, QDateTime> waits;
    return waits;
}

// A fixed-width field of digits at text[at], or -1.
int Digits(QByteArrayView text, qsizetype at, qsizetype width) {
    if (at < 0 || at + width > text.size())
        return -1;
    int value = 0;
    for (qsizetype i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// 1 to 12 for "Jan" to "Dec" (HTTP dates are case-sensitive), else 0.
int Month(QByteArrayView name) {
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        if (name == kMonths[i])
            return i + 1;
    return 0;
}

bool IsDayName(QByteArrayView name, bool full) {
    static constexpr const char* kShort[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static constexpr const char* kFull[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                            "Friday", "Saturday", "Sunday"};
    for (int i = 0; i < 7; ++i)
        if (name == (full ? kFull[i] : kShort[i]))
            return true;
    return false;
}

// "HH:MM:SS" at text[at] as seconds after midnight (a leap second 60 allowed), or -1.
int TimeOfDay(QByteArrayView text, qsizetype at) {
    const int hours = Digits(text, at, 2);
    const int minutes = Digits(text, at + 3, 2);
    const int seconds = Digits(text, at + 6, 2);
    if (hours < 0 || minutes < 0 || seconds < 0 || text[at + 2] != ':' || text[at + 5] != ':' ||
        hours > 23 || minutes > 59 || seconds > 60)
        return -1;
    return hours * 3600 + minutes * 60 + seconds;
}

// The date and the time of day in UTC; invalid when either is no real one.
QDateTime Utc(int year, int month, int day, int secondsOfDay) {
    const QDate date(year, month, day);
    if (!date.isValid() || secondsOfDay < 0)
        return {};
    return QDateTime(date, QTime(0, 0), Qt::UTC).addSecs(secondsOfDay);
}

// An HTTP date in any of its three forms, always in UTC:
//   "Sun, 06 Nov 1994 08:49:37 GMT"  (the preferred form)
//   "Sunday, 06-Nov-94 08:49:37 GMT" (the obsolete RFC 850 form)
//   "Sun Nov  6 08:49:37 1994"       (C's asctime)
// A two-digit year is the one with those digits nearest now, at most 50 years ahead.
QDateTime HttpDate(QByteArrayView text, const QDateTime& now) {
    const qsizetype comma = text.indexOf(',');
    if (comma == 3 && text.size() == 29 && IsDayName(text.first(3), false) && text[4] == ' ' &&
        text[7] == ' ' && text[11] == ' ' && text[16] == ' ' && text.sliced(25) == " GMT")
        return Utc(Digits(text, 12, 4), Month(text.sliced(8, 3)), Digits(text, 5, 2),
                   TimeOfDay(text, 17));
    if (comma > 3 && IsDayName(text.first(comma), true)) {
        const QByteArrayView rest = text.sliced(comma);
        if (rest.size() != 24 || rest[1] != ' ' || rest[4] != '-' || rest[8] != '-' ||
            rest[11] != ' ' || rest.sliced(20) != " GMT")
            return {};
        const int shortYear = Digits(rest, 9, 2);
        if (shortYear < 0)
            return {};
        const int nowYear = now.toUTC().date().year();
        int year = nowYear - nowYear % 100 + shortYear;
        if (year > nowYear + 50)
            year -= 100;
        else if (year <= nowYear - 50)
            year += 100;
        return Utc(year, Month(rest.sliced(5, 3)), Digits(rest, 2, 2), TimeOfDay(rest, 12));
    }
    if (text.size() == 24 && IsDayName(text.first(3), false) && text[3] == ' ' && text[7] == ' ' &&
        text[10] == ' ' && text[19] == ' ') {
        // The day of the month is two digits or a space and one digit.
        const int day = text[8] == ' ' ? Digits(text, 9, 1) : Digits(text, 8, 2);
        return Utc(Digits(text, 20, 4), Month(text.sliced(4, 3)), day, TimeOfDay(text, 11));
    }
    return {};
}

} // namespace

std::optional<qint64> RetryAfterSeconds(const QByteArray& value, const QDateTime& now) {
    const QByteArray text = value.trimmed();
    if (!text.isEmpty() &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // Leading zeros say nothing; digits beyond any wait honoured read as the longest one,
        // not as an overflow.
        qsizetype first = 0;
        while (first + 1 < text.size() && text[first] == '0')
            ++first;
        const QByteArray digits = text.mid(first);
        return digits.size() > 9 ? kLongestServerWaitSeconds : digits.toLongLong();
    }
    const QDateTime date = HttpDate(text, now);
    if (!date.isValid())
        return std::nullopt;
    return std::max<qint64>(0, (now.msecsTo(date) + 999) / 1000);
}

void NoteServerAnswer(const QString& host, int status, const QByteArray& retryAfter,
                      const QDateTime& now, qint64 malformedSeconds) {
    if ((status != 429 && status != 503) || retryAfter.isNull())
        return;
    const qint64 seconds = std::min(RetryAfterSeconds(retryAfter, now).value_or(malformedSeconds),
                                    kLongestServerWaitSeconds);
    if (seconds <= 0)
        return;
    const QDateTime until = now.addSecs(seconds);
    QDateTime& held = Waits()[host.toLower()];
    // A new answer can lengthen a wait but not shorten it: 12:10 stays when 12:05 arrives.
    held = held.isValid() ? std::max(held, until) : until;
}

QDateTime ServerWaitUntil(const QString& host, const QDateTime& now) {
    const auto it = Waits().constFind(host.toLower());
    if (it == Waits().constEnd() || *it <= now)
        return {};
    return *it;
}

void ForgetServerWaits() {
    Waits().clear();
}

QString ServerWaitProblem(const QDateTime& until) {
    return QStringLiteral("the broker asked to wait until %1")
        .arg(until.toLocalTime().toString(QStringLiteral("HH:mm:ss")));
}

} // namespace tickwin::browser
