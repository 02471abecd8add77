// tickwin-cli quote: reads quotes with the program's own reader, one JSON line a code.
#include "cli.h"

#include "broker/login_session.h"
#include "broker/quote_reader.h"
#include "quotes/quote_read_json.h"
#include "quotes/row_times.h"

#include <QDateTime>

namespace tickwin::cli {

int Quote(QStringList args) {
    const std::optional<quotes::ReadShape> shape = TakeShape(args);
    if (!shape)
        return Usage();
    QString loginId;
    QStringList codes;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--login-id") && !args.isEmpty())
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
        allNamed = allNamed && quotes::IsGoodRead(record);
        PrintLine(quotes::QuoteReadJson(
            quotes::ReadOf(record, loginStatus, QDateTime::currentDateTime(), *shape)));
    }
    if (!loginId.isEmpty())
        broker::CloseSessionWindows();
    return allNamed ? 0 : 1;
}

} // namespace tickwin::cli
