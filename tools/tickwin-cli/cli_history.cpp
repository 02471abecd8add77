// tickwin-cli history: a day's history file as JSON lines.
#include "cli.h"

#include "history/history_file.h"
#include "quotes/quote_read_json.h"

#include <QDate>

#include <cstdio>

namespace tickwin::cli {

int History(QStringList args) {
    const std::optional<quotes::ReadShape> shape = TakeShape(args);
    if (!shape)
        return Usage();
    if (*shape == quotes::ReadShape::Raw) {
        PrintError(QStringLiteral("tickwin-cli: a history keeps no page texts; --raw is for quote "
                                  "and watch"));
        return kExitUsage;
    }
    QDate day = QDate::currentDate();
    QStringList codes;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--date") && !args.isEmpty()) {
            day = QDate::fromString(args.takeFirst(), Qt::ISODate);
            if (!day.isValid())
                return Usage();
        } else {
            if (arg.startsWith(QLatin1String("--")))
                return Usage();
            QString code = arg;
            if (!CheckCode(code))
                return kExitUsage;
            codes << code;
        }
    }

    const QString path = history::HistoryFilePath(day);
    bool found = false;
    const std::vector<history::HistoryEntry> entries = history::ReadHistoryFile(path, &found);
    if (!found) {
        const QByteArray message = ("no history: " + path + '\n').toUtf8();
        std::fwrite(message.constData(), 1, size_t(message.size()), stderr);
        return 1;
    }
    for (const history::HistoryEntry& entry : entries) {
        if (!codes.isEmpty() && !codes.contains(entry.code))
            continue;
        PrintLine(quotes::QuoteReadJson(
            *shape == quotes::ReadShape::Captions ? quotes::CaptionsOfValues(entry) : entry));
    }
    return 0;
}

} // namespace tickwin::cli
