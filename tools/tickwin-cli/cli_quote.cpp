// tickwin-cli quote: reads quotes with the program's own reader, one JSON line a code.
#include "cli.h"

#include "broker/login_session.h"
#include "broker/quote_reader.h"
#include "monitor/quote_row.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace tickwin::cli {

int Quote(QStringList args) {
    bool raw = false;
    QString loginId;
    QStringList codes;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--raw"))
            raw = true;
        else if (arg == QLatin1String("--login-id") && !args.isEmpty())
            loginId = args.takeFirst();
        else if (arg.startsWith(QLatin1String("--")))
            return Usage();
        else
            codes << arg;
    }
    if (codes.isEmpty())
        return Usage();
    // Every code is checked before the first request, as the Run command does.
    for (QString& code : codes) {
        if (!CheckCode(code))
            return kExitUsage;
    }

    QString loginStatus;
    if (!loginId.isEmpty())
        loginStatus = LoginWithPasswordFromInput(loginId);

    bool allNamed = true;
    broker::QuoteRecord record;
    for (const QString& code : std::as_const(codes)) {
        QString problem;
        broker::FetchQuote(code, record, loginStatus, problem);
        if (!problem.isEmpty())
            PrintError(QStringLiteral("%1: %2").arg(code, problem));
        allNamed =
            allNamed && !record.Name.isEmpty() && !record.Name.contains(monitor::kUnknownStockMark);
        QJsonObject line;
        line.insert(QStringLiteral("code"), record.Code);
        if (raw) {
            line.insert(QStringLiteral("name"), record.Name);
            line.insert(QStringLiteral("price"), record.Price);
            line.insert(QStringLiteral("change"), record.Change);
            line.insert(QStringLiteral("volume"), record.Volume);
        } else {
            const monitor::QuoteRowCaptions captions = monitor::CutQuoteRow(record, {});
            line.insert(QStringLiteral("name"), captions.name);
            line.insert(QStringLiteral("price"), captions.price);
            line.insert(QStringLiteral("change"), captions.change);
            line.insert(QStringLiteral("volume"), captions.volume);
        }
        line.insert(QStringLiteral("login"), loginStatus);
        PrintLine(QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact)));
    }
    if (!loginId.isEmpty())
        broker::CloseSessionWindows();
    return allNamed ? 0 : 1;
}

} // namespace tickwin::cli
