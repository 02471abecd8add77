// tickwin-cli market: the exchange's calendar and clock as the program sees them, with the
// MARKET settings applied.
#include "cli.h"

#include "common/clock.h"
#include "common/setting_keys.h"
#include "common/setting_reader.h"
#include "common/settings.h"
#include "market/calendar.h"
#include "market/state_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tickwin::cli {
namespace {

QString Json(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A moment the market state does not have is an invalid time and becomes an empty string, so its
// key stays in the record.
QString TimeText(const QDateTime& time) {
    return time.isValid() ? market::InJapan(time).toString(Qt::ISODate) : QString();
}

// A date as YYYY-MM-DD, nothing else.
QDate DateOf(const QString& text) {
    // The length is checked because QDate's ISO parsing also takes a text that goes on after the
    // date, such as one with T09:00 behind it.
    return text.size() == 10 ? QDate::fromString(text, Qt::ISODate) : QDate();
}

// YYYY-MM-DDTHH:MM[:SS] (or a space for the T), read as Japan time.
QDateTime JapanTimeOf(QString text) {
    if (text.size() > 10 && text[10] == u' ')
        text[10] = u'T';
    // 16 characters is the form without seconds, 19 the one with them. A Z at the end makes 17 or
    // 20 and is refused.
    if (text.size() != 16 && text.size() != 19)
        return {};
    const QDateTime local = QDateTime::fromString(text, Qt::ISODate);
    // Qt reads 24:00 as 00:00 of the next day. The date then differs from the one written, and the
    // text is refused rather than moved by a day.
    if (!local.isValid() || local.date() != DateOf(text.left(10)))
        return {};
    // Puts the same date and clock time in Japan's zone: 09:00 stays 09:00. Converting instead
    // would shift it on a machine set to another zone.
    return QDateTime(local.date(), local.time(), market::JapanZone());
}

} // namespace

int Market(const QStringList& args) {
    CommandLine line(
        QStringLiteral("market"),
        QStringLiteral("The Tokyo market's state now (or at --at, Japan time), the session under "
                       "way or the\nnext one, and whether the day trades, as JSON; --days lists "
                       "the closed days\nfrom FROM to TO, one JSON line a day. MARKET Sessions, "
                       "ClosedDays and OpenDays\napply."));
    line.addOption(QStringLiteral("at"),
                   QStringLiteral("the moment to look at, YYYY-MM-DDTHH:MM[:SS] in Japan time"),
                   QStringLiteral("TIME"));
    line.addOption(QStringLiteral("days"),
                   QStringLiteral("list the closed days from FROM to TO (YYYY-MM-DD both)"));
    if (const std::optional<int> end = line.parse(args))
        return *end;
    const QStringList words = line.positional();
    QStringList notes;
    const market::Calendar calendar =
        market::CalendarFromSettings(common::Settings(common::GetWindowsFolder()), &notes);
    // Notes on the settings go to standard error before the options are checked, so they show even
    // when the command is then refused.
    for (const QString& note : notes)
        Note(note);

    if (line.isSet(QStringLiteral("days"))) {
        if (line.isSet(QStringLiteral("at")))
            return line.refuse(QStringLiteral("--days and --at do not go together"));
        if (words.size() != 2)
            return line.refuse(QStringLiteral("--days takes FROM and TO"));
        const QDate from = DateOf(words[0]);
        const QDate to = DateOf(words[1]);
        // Runs before the dates are compared, so that the comparison only sees valid ones, and the
        // refusal can name the word that is wrong.
        for (const QString& word : words) {
            if (!DateOf(word).isValid())
                return line.refuse(QStringLiteral("'%1' is no date YYYY-MM-DD").arg(word));
        }
        if (to < from)
            return line.refuse(QStringLiteral("%1 comes before %2").arg(words[1], words[0]));
        // Both ends count, so FROM equal to TO looks at one day. A day without a closed reason
        // prints nothing, and a range without closed days ends with 0 and no output.
        for (QDate day = from; day <= to; day = day.addDays(1)) {
            if (const std::optional<QString> reason = calendar.closedReason(day))
                PrintLine(Json({{"date", day.toString(Qt::ISODate)}, {"reason", *reason}}));
        }
        return 0;
    }
    if (!words.isEmpty())
        return line.refuse(QStringLiteral("market takes no arguments but those of --days"));
    QDateTime at = common::Now();
    if (line.isSet(QStringLiteral("at"))) {
        const QString given = line.value(QStringLiteral("at"));
        at = JapanTimeOf(given);
        if (!at.isValid())
            return line.refuse(
                QStringLiteral("--at takes YYYY-MM-DDTHH:MM[:SS] (Japan time), not '%1'")
                    .arg(given));
    }
    const market::MarketState state = calendar.stateAt(at);
    // The date is Japan's and not the machine's: 20:00 UTC is already 05:00 of the next day there.
    const QDate day = market::InJapan(at).date();
    QJsonObject json{
        {"at", TimeText(at)},
        {"state", market::PhaseKey(state.phase)},
        // Said in Japan's time as --at is taken, beside times that carry their offset.
        {"line", market::MarketLine(state, at, market::JapanZone())},
        {"next", TimeText(state.nextChange)},
        {"nextState", market::PhaseKey(state.nextPhase)},
        {"sessionOpen", TimeText(state.sessionOpen)},
        {"sessionClose", TimeText(state.sessionClose)},
        {"date", day.toString(Qt::ISODate)},
        {"tradingDay", calendar.isTradingDay(day)},
    };
    // Readers have to allow for this key being absent, which is the case when the day has no
    // closed reason.
    if (const std::optional<QString> reason = calendar.closedReason(day))
        json.insert("closedReason", *reason);
    PrintLine(Json(json));
    return 0;
}

} // namespace tickwin::cli
