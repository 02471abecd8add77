// tickwin-cli history: a day's history file as JSON lines.
#include "cli.h"

#include "common/clock.h"
#include "common/setting_reader.h"
#include "common/settings.h"
#include "history/history_file.h"
#include "quotes/quote_read_json.h"

#include <QDate>

namespace tickwin::cli {

int History(const QStringList& args) {
    CommandLine line(
        QStringLiteral("history"),
        QStringLiteral(
            "Prints a day's history file (the good reads kept with HistoryOn) as JSON\nlines, the "
            "same records quote and watch print; with CODEs only theirs. A held code's\n"
            "holding is today's (HOLDING in the settings file) applied to the stored read."));
    line.addOption(QStringLiteral("date"), QStringLiteral("that day's file (default: today)"),
                   QStringLiteral("YYYY-MM-DD"));
    // --raw is parsed but left out of the help, so giving it reaches the refusal below instead of
    // the parser's unknown-option error.
    line.addShapeOptions(CommandLine::Shown::No);
    if (const std::optional<int> end = line.open(args, CommandLine::Codes::Any))
        return *end;
    // open has to come first, since it is what works out the shape and fills the codes.
    const quotes::ReadShape shape = line.readShape();
    const QList<common::StockCode>& codes = line.codes();
    if (shape == quotes::ReadShape::Raw)
        return line.refuse(QStringLiteral("a history keeps no page texts; --raw is for quote and "
                                          "watch"));
    QDate day = common::Now().date();
    if (line.isSet(QStringLiteral("date"))) {
        const QString given = line.value(QStringLiteral("date"));
        day = QDate::fromString(given, Qt::ISODate);
        if (!day.isValid())
            return line.refuse(QStringLiteral("--date takes YYYY-MM-DD, not '%1'").arg(given));
    }

    const QString path = history::HistoryFilePath(day);
    bool found = false;
    const std::vector<history::HistoryEntry> entries = history::ReadHistoryFile(path, &found);
    // found tells a day without a file, which ends with status 1, from a file with no entries,
    // which prints nothing and ends with 0.
    if (!found)
        return Fail(1, QStringLiteral("no history: ") + path);
    const common::Settings settings(common::GetWindowsFolder());
    for (const history::HistoryEntry& entry : entries) {
        // With 130A given, an entry for 1A00 or one without a code is skipped; with no CODE given
        // both are printed.
        if (!codes.isEmpty() && !(entry.code && codes.contains(*entry.code)))
            continue;
        // Captions changes the record that is printed, not the holding: that is worked out from
        // the stored entry's numbers in either shape. An entry without a code gets an empty object
        // in its place.
        PrintLine(quotes::QuoteReadJson(
            shape == quotes::ReadShape::Captions ? quotes::CaptionsOfValues(entry) : entry,
            entry.code ? HoldingMembers(settings, *entry.code, entry.numbers) : QJsonObject()));
    }
    return 0;
}

} // namespace tickwin::cli
