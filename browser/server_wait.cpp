/*
 * Keeps one table of host to end time for the whole process. NoteServerAnswer turns a 429 or 503
 * answer's Retry-After into an end time and stores it, and ServerWaitUntil reads it back against
 * the caller's now. Times are passed in, so no function here reads a clock.
 */
#include "browser/server_wait.h"

#include <QHash>
#include <QLocale>
#include <algorithm>

namespace tickwin::browser {

namespace {

QHash<QString, QDateTime>& Waits() {
    static QHash<QString, QDateTime> waits;
    return waits;
}

// An HTTP date in its preferred form, "Sun, 06 Nov 1994 08:49:37 GMT".
QDateTime HttpDate(const QByteArray& value) {
    const QDateTime date = QLocale::c().toDateTime(QString::fromLatin1(value.trimmed()),
                                             QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
    if (!date.isValid())
        return {};
    // GMT is matched as plain text, so the parsed date carries local time. The same fields are
    // taken again as UTC; otherwise 08:49:37 read in a UTC+9 zone would lie nine hours too early.
    return QDateTime(date.date(), date.time(), Qt::UTC);
}

} // namespace

std::optional<qint64> RetryAfterSeconds(const QByteArray& value, const QDateTime& now) {
    const QByteArray text = value.trimmed();
    if (!text.isEmpty() &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // Digits beyond any wait honoured read as the longest one, not as an overflow.
        return text.size() > 9 ? kLongestServerWaitSeconds : text.toLongLong();
    }
    const QDateTime date = HttpDate(text);
    if (!date.isValid())
        return std::nullopt;
    // Rounds up so the wait never ends early: 1 ms gives 1 second, 1500 ms gives 2. A past date
    // gives 0, which starts no wait.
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
