// tickwin-cli watch: the monitor cycle without windows, one line a read as it comes, until
// SIGINT or SIGTERM.
#include "cli.h"

#include "broker/login_session.h"
#include "broker/quote_reader.h"
#include "common/setting_keys.h"
#include "common/settings.h"
#include "common/stop_flag.h"
#include "common/stop_signals.h"
#include "history/history_file.h"
#include "history/history_line.h"
#include "quotes/polling_pass.h"
#include "quotes/quote_read_json.h"
#include "quotes/row_times.h"
#include "quotes/run_inputs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>

namespace tickwin::cli {
namespace {

// The cycle's wait, woken at once by a stop signal instead of at the next 100 ms slice.
void WaitOrStop(qint32 seconds) {
    QDeadlineTimer deadline(qint64(qMax(seconds, 0)) * 1000);
    while (common::StopRequested != 1) {
        QCoreApplication::processEvents();
        if (common::StopSignalled(0) || deadline.hasExpired())
            break;
        if (common::StopSignalled(int(qMin<qint64>(deadline.remainingTime(), 100))))
            break;
    }
    if (common::StopSignalled(0))
        common::StopRequested = 1;
}

} // namespace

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
    line.addOption(QStringLiteral("csv"),
                   QStringLiteral("CSV lines with a header, as the history file keeps them"));
    line.addShapeOptions();
    line.addLoginOption();
    if (const std::optional<int> end = line.open(args, CommandLine::Codes::AtLeastOne))
        return *end;
    const quotes::ReadShape shape = line.readShape();
    const QStringList& codes = line.codes();
    const bool csv = line.isSet(QStringLiteral("csv"));
    std::optional<qint32> interval;
    if (line.isSet(QStringLiteral("interval"))) {
        const QString given = line.value(QStringLiteral("interval"));
        bool ok = false;
        interval = given.toInt(&ok);
        if (!ok || *interval < 0)
            return line.refuse(
                QStringLiteral("--interval takes a whole number of seconds, not '%1'").arg(given));
    }
    if (!common::CatchStopSignals())
        return Fail(kExitUsage, QStringLiteral("watch: SIGINT and SIGTERM cannot be caught"));
    const QString loginId = line.loginId();

    const QString folder = common::GetWindowsFolder();
    common::StopRequested = 0;
    QString loginStatus;
    if (!loginId.isEmpty() &&
        broker::ReportEndingLogin(LoginWithPasswordFromInput(loginId, loginStatus)))
        return kExitLoginEnded;
    if (csv)
        PrintLine(history::HistoryHeader());

    bool allNamed = true;
    broker::QuoteRecord record;
    quotes::PassSteps steps;
    steps.quote = [&](int n) {
        broker::FetchQuote(codes[n - 1], record, loginStatus);
        const QDateTime now = QDateTime::currentDateTime();
        allNamed = allNamed && quotes::IsGoodRead(record);
        // On disk before it is printed: a line a script has seen is in the history.
        history::RecordHistory(record, loginStatus, folder, now);
        const quotes::QuoteRead read = quotes::ReadOf(record, loginStatus, now, shape);
        PrintLine(csv ? history::EncodeHistoryLine(read)
                      : quotes::QuoteReadJson(read, HoldingMembers(common::Settings(folder),
                                                                   codes[n - 1], read.numbers)));
    };
    steps.wait = WaitOrStop;
    steps.interval = [&] {
        return interval ? *interval
                        : common::Settings(folder).wholeSeconds(common::keys::SleepTime);
    };
    while (common::StopRequested != 1)
        quotes::PollingPass(codes, steps);

    if (!loginId.isEmpty())
        broker::CloseSessionWindows();
    return allNamed ? 0 : 1;
}

} // namespace tickwin::cli
