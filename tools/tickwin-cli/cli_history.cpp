// tickwin-cli history: a day's history file as JSON lines.
#include "cli.h"

#include "monitor/history_file.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace tickwin::cli {

int History(QStringList args) {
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

    const QString path = monitor::HistoryFilePath(day);
    bool found = false;
    const std::vector<monitor::HistoryEntry> entries = monitor::ReadHistoryFile(path, &found);
    if (!found) {
        const QByteArray message = ("no history: " + path + '\n').toUtf8();
        std::fwrite(message.constData(), 1, size_t(message.size()), stderr);
        return 1;
    }
    for (const monitor::HistoryEntry& entry : entries) {
        if (!codes.isEmpty() && !codes.contains(entry.code))
            continue;
        QJsonObject line;
        line.insert(QStringLiteral("time"), entry.time.toString(Qt::ISODate));
        line.insert(QStringLiteral("code"), entry.code);
        line.insert(QStringLiteral("name"), entry.name);
        line.insert(QStringLiteral("price"), entry.price);
        line.insert(QStringLiteral("change"), entry.change);
        line.insert(QStringLiteral("volume"), entry.volume);
        line.insert(QStringLiteral("login"), entry.login);
        PrintLine(QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact)));
    }
    return 0;
}

} // namespace tickwin::cli
