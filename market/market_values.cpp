/*
 * Turns the text of session lists and date lists into values, or into the reason the text is
 * refused. Each kind has one reader that fills a small struct with the values and a problem text;
 * the public parse and problem functions both run that reader, so they cannot disagree about what
 * is valid. The checks registered at the end reuse the same problem texts and are hooked up during
 * static initialisation.
 */
#include "market/market_values.h"

#include "common/setting_checks.h"

#include <QRegularExpression>

namespace tickwin::market {

namespace {

// H:MM or HH:MM on a 24-hour clock.
std::optional<QTime> ParseClockTime(const QString& text) {
    // The pattern settles only the shape; QTime then refuses values out of range, so 24:00 and
    // 9:60 match here but still give nothing.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,2}):([0-9]{2})$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QTime time(match.captured(1).toInt(), match.captured(2).toInt());
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

// An empty problem means success. After a failure the list may still hold the parts read before
// the bad one, so problem must be looked at first.
struct SessionsReading {
    QList<SessionHours> sessions;
    QString problem;
};

SessionsReading ReadSessions(const QString& text) {
    SessionsReading reading;
    if (text.trimmed().isEmpty()) {
        reading.problem = QStringLiteral("no session is given");
        return reading;
    }
    // Empty parts are kept by the split, so a trailing comma as in "09:00-11:30," makes the whole
    // text fail.
    for (const QString& part : text.split(u',')) {
        const QStringList ends = part.split(u'-');
        const std::optional<QTime> open = ends.size() == 2 ? ParseClockTime(ends[0]) : std::nullopt;
        const std::optional<QTime> close =
            ends.size() == 2 ? ParseClockTime(ends[1]) : std::nullopt;
        if (!open || !close) {
            reading.problem =
                QStringLiteral("'%1' is no session of the form HH:MM-HH:MM").arg(part.trimmed());
            return reading;
        }
        // Equal times are refused too, and a session cannot run past midnight: 22:00-02:00 ends
        // here.
        if (*close <= *open) {
            reading.problem =
                QStringLiteral("the session '%1' closes before it opens").arg(part.trimmed());
            return reading;
        }
        // Looking at the last session alone is enough, since the earlier ones are already in
        // order. Touching sessions pass: 11:30 may both close one and open the next.
        if (!reading.sessions.isEmpty() && *open < reading.sessions.last().close) {
            reading.problem = QStringLiteral("the session '%1' opens before the one before it "
                                             "closes")
                                  .arg(part.trimmed());
            return reading;
        }
        reading.sessions.append({*open, *close});
    }
    return reading;
}

struct DatesReading {
    QList<QDate> dates;
    QString problem;
};

DatesReading ReadDates(const QString& text) {
    DatesReading reading;
    // Unlike a session list, an empty date list is valid and leaves problem empty.
    if (text.trimmed().isEmpty())
        return reading;
    // The pattern demands full four, two and two digits; the conversion then refuses days that do
    // not exist, such as 2026-02-30. Order and duplicates are left as written.
    static const QRegularExpression form(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    for (const QString& part : text.split(u',')) {
        const QString word = part.trimmed();
        const QDate date =
            form.match(word).hasMatch() ? QDate::fromString(word, Qt::ISODate) : QDate();
        if (!date.isValid()) {
            reading.problem = QStringLiteral("'%1' is no date of the form YYYY-MM-DD").arg(word);
            return reading;
        }
        reading.dates.append(date);
    }
    return reading;
}

} // namespace

std::optional<QList<SessionHours>> ParseSessions(const QString& text) {
    SessionsReading reading = ReadSessions(text);
    if (!reading.problem.isEmpty())
        return std::nullopt;
    return std::move(reading.sessions);
}

QString SessionsProblem(const QString& text) {
    return ReadSessions(text).problem;
}

std::optional<QList<QDate>> ParseDateList(const QString& text) {
    DatesReading reading = ReadDates(text);
    if (!reading.problem.isEmpty())
        return std::nullopt;
    return std::move(reading.dates);
}

QString DateListProblem(const QString& text) {
    return ReadDates(text).problem;
}

namespace {

QString SessionsForm(const common::SettingKey&, const QString& value) {
    const QString problem = SessionsProblem(value);
    return problem.isEmpty()
               ? QString()
               : QStringLiteral("sessions such as 09:00-11:30,12:30-15:30 (%1)").arg(problem);
}

QString DateListForm(const common::SettingKey&, const QString& value) {
    const QString problem = DateListProblem(value);
    return problem.isEmpty()
               ? QString()
               : QStringLiteral("dates YYYY-MM-DD separated by commas (%1)").arg(problem);
}

// These constants exist for their initialisers, which register the checks; nothing here reads
// their values.
[[maybe_unused]] const bool kSessionsChecked =
    common::RegisterKindCheck(common::SettingKind::Sessions, SessionsForm);
[[maybe_unused]] const bool kDateListChecked =
    common::RegisterKindCheck(common::SettingKind::DateList, DateListForm);

} // namespace

} // namespace tickwin::market
