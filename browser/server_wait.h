#pragma once
// A server's request to wait: an answer 429 or 503 with Retry-After keeps every further request
// to that host back until the time it names. Held by the process only, so a new process starts
// without it.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace tickwin::browser {

// The longest wait honoured: a server asking for more is asked again after this.
inline constexpr qint64 kLongestServerWaitSeconds = 3600;

// The seconds a Retry-After value asks for at now: a count of seconds or an HTTP date in any of
// its three forms, read as UTC; nothing when it is neither.
std::optional<qint64> RetryAfterSeconds(const QByteArray& value, const QDateTime& now);
// Notes an answer of the host ("name:port"): a 429 or 503 with Retry-After starts its wait, at
// most kLongestServerWaitSeconds, or malformedSeconds for a value that does not read.
void NoteServerAnswer(const QString& host, int status, const QByteArray& retryAfter,
                      const QDateTime& now, qint64 malformedSeconds);
// Until when the host asked to be left alone; invalid when it did not, or that time has come.
QDateTime ServerWaitUntil(const QString& host, const QDateTime& now);
// Forgets every wait (a test's fresh start).
void ForgetServerWaits();
// Why a request was not sent, as a page load's error.
QString ServerWaitProblem(const QDateTime& until);

} // namespace tickwin::browser
