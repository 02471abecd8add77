// tickwin-cli quote: reads quotes with the program's own reader, one JSON line a code.
#include "cli.h"

#include "quotes/pass_setup.h"

#include "broker/login_session.h"
#include "broker/quote_reader.h"
#include "common/clock.h"
#include "common/setting_reader.h"
#include "common/settings.h"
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
    line.addKeptLoginOption();
    // Checks the options and every CODE before any login, so one bad code stops the command with
    // nothing read.
    if (const std::optional<int> end = line.open(args, CommandLine::Codes::AtLeastOne))
        return *end;
    const quotes::ReadShape shape = line.readShape();
    const QList<common::StockCode>& codes = line.codes();

    const QString folder = common::GetWindowsFolder();

    const common::Clock clock = common::ProgramClock();
    const broker::BrokerContext context = quotes::ReadContext(folder, clock, {});
    QString loginStatus;
    bool loggedIn = false;
    // Has to run before the reads: it hands loginStatus to the login, and FetchQuote and ReadOf
    // take it for each code.
    if (const std::optional<int> end = OpenLogin(line, context, folder, loginStatus, loggedIn))
        return *end;

    const common::Settings settings(folder);
    // One map for every read and the lines cut from them.
    const broker::PageMap map = broker::LoadPageMap(folder);
    bool allNamed = true;
    broker::QuoteRecord record;
    for (const common::StockCode& code : codes) {
        QString problem;
        broker::FetchQuote(context, code, map, record, loginStatus, problem);
        // The problem is told on standard error and the code still gets its JSON line, so there is
        // one line for each CODE, repeated ones too.
        if (!problem.isEmpty())
            PrintError(QStringLiteral("%1: %2").arg(code.text(), problem));
        // One read that is not good settles the exit status at 1 but does not stop the rest: with
        // three codes and the second unread, three lines are printed.
        allNamed = allNamed && quotes::IsGoodRead(record);
        const quotes::QuoteRead read = quotes::ReadOf(record, map, loginStatus, clock.now(), shape);
        PrintLine(quotes::QuoteReadJson(read, HoldingMembers(settings, code, read.numbers)));
    }
    // loggedIn is set by any login that was tried and did not end the command, whatever its
    // outcome, so the windows are closed in those cases too.
    if (loggedIn)
        broker::CloseSessionWindows();
    return allNamed ? 0 : 1;
}

} // namespace tickwin::cli
