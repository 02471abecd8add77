// tickwin-cli quote: reads quotes with the program's own reader, one JSON line a code.
#include "cli.h"

#include "broker/login_session.h"
#include "broker/quote_reader.h"
#include "quotes/quote_read_json.h"
#include "quotes/row_times.h"

#include <QDateTime>

namespace tickwin::cli {

int Quote(const QStringList& args) {
    CommandLine line(
        QStringLiteral("quote"),
        QStringLiteral("Reads each CODE with tickwin's own reader and prints one JSON object a "
                       "read:\ntime, code, name, price, change, volume, login, their numbers, and "
                       "a held\ncode's "
                       "holding (HOLDING in the settings file)."));
    line.addShapeOptions();
    line.addLoginOption();
    if (const std::optional<int> end = line.parse(args))
        return *end;
    const std::optional<quotes::ReadShape> shape = line.shape();
    if (!shape)
        return kExitUsage;
    QStringList codes = line.positional();
    if (codes.isEmpty())
        return line.refuse(QStringLiteral("no CODE given"));
    // Every code is checked before the first request, as the Run command does.
    if (const std::optional<int> failed = CheckCodes(codes))
        return *failed;
    const QString loginId = line.loginId();

    QString loginStatus;
    if (!loginId.isEmpty())
        loginStatus = LoginWithPasswordFromInput(loginId);

    const common::Settings settings(common::GetWindowsFolder());
    bool allNamed = true;
    broker::QuoteRecord record;
    for (const QString& code : std::as_const(codes)) {
        QString problem;
        broker::FetchQuote(code, record, loginStatus, problem);
        if (!problem.isEmpty())
            PrintError(QStringLiteral("%1: %2").arg(code, problem));
        allNamed = allNamed && quotes::IsGoodRead(record);
        const quotes::QuoteRead read =
            quotes::ReadOf(record, loginStatus, QDateTime::currentDateTime(), *shape);
        PrintLine(quotes::QuoteReadJson(read, HoldingMembers(settings, code, read.numbers)));
    }
    if (!loginId.isEmpty())
        broker::CloseSessionWindows();
    return allNamed ? 0 : 1;
}

} // namespace tickwin::cli
