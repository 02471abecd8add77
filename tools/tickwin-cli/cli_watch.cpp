// tickwin-cli watch: the monitor cycle without windows, one line a read as it comes, until
// SIGINT or SIGTERM.
#include "cli.h"

#include "broker/login_session.h"
#include "broker/quote_reader.h"
#include "common/clock.h"
#include "common/setting_keys.h"
#include "common/settings.h"
#include "common/stop_flag.h"
#include "common/stop_signals.h"
#include "history/history_file.h"
#include "history/history_line.h"
#include "quotes/pass_setup.h"
#include "quotes/polling_pass.h"
#include "quotes/quote_read_json.h"
#include "quotes/row_times.h"
#include "quotes/run_inputs.h"

#include <QDateTime>

namespace tickwin::cli {

// Returns 0 when every read was good and 1 once any was not; a command that ends before the first
// read returns the code of whatever ended it. The options are checked before the login is opened,
// so a mistyped interval opens no session.
int Watch(const QStringList& args) {
    CommandLine line(
        QStringLiteral("watch"),
        QStringLiteral(
            "Reads the codes in turn as tickwin's quote list does, a second apart and then\nthe "
            "interval, one line a read as it comes, until SIGINT or SIGTERM. With\nHistoryOn set "
            "each good read is kept in the day's history file first."));
    line.addOption(QStringLiteral("interval"),
                   QStringLiteral("seconds between passes (default: USER SleepTime)"),
                   QStringLiteral("S"));
    line.addOption(QStringLiteral("quiet-nights"),
                   QStringLiteral("on: outside the market's sessions read once after each close, "
                                  "then wait for the opening; off: read day and night (default: "
                                  "MARKET QuietOutsideHours)"),
                   QStringLiteral("on|off"));
    line.addOption(QStringLiteral("csv"),
                   QStringLiteral("CSV lines with a header, as the history file keeps them"));
    line.addShapeOptions();
    line.addKeptLoginOption();
    if (const std::optional<int> end = line.open(args, CommandLine::Codes::AtLeastOne))
        return *end;
    const quotes::ReadShape shape = line.readShape();
    const QList<common::StockCode>& codes = line.codes();
    const bool csv = line.isSet(QStringLiteral("csv"));
    // A choice whose option is not given stays unset, which leaves it to the setting named in that
    // option's help.
    quotes::PassChoices choices;
    if (line.isSet(QStringLiteral("interval"))) {
        const QString given = line.value(QStringLiteral("interval"));
        bool ok = false;
        // toInt gives 0 for text that is no number, so ok is what tells "abc" from a given 0. Zero
        // is accepted; "-5" converts well and is refused by the sign test.
        choices.interval = given.toInt(&ok);
        if (!ok || *choices.interval < 0)
            return line.refuse(
                QStringLiteral("--interval takes a whole number of seconds, not '%1'").arg(given));
    }
    if (line.isSet(QStringLiteral("quiet-nights"))) {
        const QString given = line.value(QStringLiteral("quiet-nights"));
        if (given != QLatin1String("on") && given != QLatin1String("off"))
            return line.refuse(
                QStringLiteral("--quiet-nights takes on or off, not '%1'").arg(given));
        choices.quietNights = given == QLatin1String("on");
    }
    if (!common::CatchStopSignals())
        return Fail(kExitUsage, QStringLiteral("watch: SIGINT and SIGTERM cannot be caught"));

    const QString folder = common::GetWindowsFolder();
    const common::Clock clock = common::ProgramClock();
    common::SetStopRequested(0);
    QString loginStatus;
    bool loggedIn = false;
    // OpenLogin fills loginStatus and loggedIn. The first goes into every read below, the second
    // decides whether there are session windows to close at the end.
    if (const std::optional<int> end = OpenLogin(line, quotes::ReadContext(folder, clock, choices),
                                                 folder, loginStatus, loggedIn))
        return *end;
    // Printed after the login step, so a start that ends there leaves no header without lines.
    if (csv)
        PrintLine(history::HistoryHeader());

    bool allNamed = true;
    broker::QuoteRecord record;
    quotes::PassSteps steps;
    // n counts from 1, so n = 1 reads codes[0]. The lambda holds record, loginStatus and allNamed
    // by reference: they carry over from one read to the next and must live as long as the loop
    // below.
    steps.quote = [&](int n) {
        // Read once a quote, for the read, the history and the line alike.
        const broker::PageMap map = broker::LoadPageMap(folder);
        QString problem;
        broker::FetchQuote(quotes::ReadContext(folder, clock, choices), codes[n - 1], map, record,
                           loginStatus, problem);
        // Taken once, after the fetch, so the history and the printed line carry the same time.
        const QDateTime now = clock.now();
        // Once false this stays false: good, bad, good still ends with exit code 1.
        allNamed = allNamed && quotes::IsGoodRead(record);
        // On disk before it is printed: a line a script has seen is in the history.
        history::RecordHistory(record, map, loginStatus, folder, now);
        const quotes::QuoteRead read = quotes::ReadOf(record, map, loginStatus, now, shape);
        PrintLine(csv ? history::EncodeHistoryLine(read)
                      : quotes::QuoteReadJson(read, HoldingMembers(common::Settings(folder),
                                                                   codes[n - 1], read.numbers)));
    };
    steps.wait = common::WaitSeconds; // a stop signal ends it at once
    // Read at every look of the wait, as the list window's cycle does.
    quotes::SetUpPasses(steps, folder, clock, choices, Note);
    // Kept in the order of codes, because the quote step finds its code again by number alone.
    QStringList texts;
    for (const common::StockCode& code : codes)
        texts << code.text();
    // The flag is looked at here between passes, so the command leaves through the clean-up below
    // instead of ending inside a read.
    while (common::StopRequested != 1)
        quotes::PollingPass(texts, steps);

    if (loggedIn)
        broker::CloseSessionWindows();
    return allNamed ? 0 : 1;
}

} // namespace tickwin::cli
