// tickwin-cli watch: the monitor cycle without windows, one line a read as it comes, until
// SIGINT or SIGTERM.
#include "cli.h"

#include "broker/login_session.h"
#include "broker/quote_reader.h"
#include "common/setting_keys.h"
#include "common/settings.h"
#include "common/stop_flag.h"
#include "history/history_file.h"
#include "history/history_line.h"
#include "quotes/polling_pass.h"
#include "quotes/quote_read_json.h"
#include "quotes/row_times.h"
#include "quotes/run_inputs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace tickwin::cli {
namespace {

// The signal handler only writes a byte here; the waits of the cycle watch the other end.
int g_stopPipe[2] = {-1, -1};

void OnStopSignal(int) {
    const int saved = errno;
    const char byte = 1;
    (void)::write(g_stopPipe[1], &byte, 1);
    errno = saved;
}

bool InstallStopSignals() {
    if (::pipe2(g_stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // A second signal during a fetch that hangs ends the program the ordinary way.
    action.sa_flags = SA_RESETHAND;
    return ::sigaction(SIGINT, &action, nullptr) == 0 &&
           ::sigaction(SIGTERM, &action, nullptr) == 0;
}

bool StopSignalled(int timeoutMs) {
    pollfd fd{g_stopPipe[0], POLLIN, 0};
    return ::poll(&fd, 1, timeoutMs) > 0;
}

// The cycle's wait, woken at once by a stop signal instead of at the next 100 ms slice.
void WaitOrStop(qint32 seconds) {
    QDeadlineTimer deadline(qint64(qMax(seconds, 0)) * 1000);
    while (common::StopRequested != 1) {
        QCoreApplication::processEvents();
        if (StopSignalled(0) || deadline.hasExpired())
            break;
        if (StopSignalled(int(qMin<qint64>(deadline.remainingTime(), 100))))
            break;
    }
    if (StopSignalled(0))
        common::StopRequested = 1;
}

} // namespace

int Watch(QStringList args) {
    const std::optional<quotes::ReadShape> shape = TakeShape(args);
    if (!shape)
        return Usage();
    bool csv = false;
    std::optional<qint32> interval;
    QString loginId;
    QStringList codes;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--csv")) {
            csv = true;
        } else if (arg == QLatin1String("--interval") && !args.isEmpty()) {
            bool ok = false;
            interval = args.takeFirst().toInt(&ok);
            if (!ok || *interval < 0)
                return Usage();
        } else if (arg == QLatin1String("--login-id") && !args.isEmpty()) {
            loginId = args.takeFirst();
        } else if (arg.startsWith(QLatin1String("--")) || arg.isEmpty()) {
            return Usage();
        } else {
            codes << arg;
        }
    }
    if (codes.isEmpty())
        return Usage();
    // Every code is checked before the first request, as quote does.
    for (QString& code : codes) {
        if (!CheckCode(code))
            return kExitUsage;
    }
    if (!InstallStopSignals())
        return Usage();

    const QString folder = common::GetWindowsFolder();
    common::StopRequested = 0;
    QString loginStatus;
    if (!loginId.isEmpty()) {
        QString password = ReadPasswordLine();
        broker::LoginToBroker(loginStatus, {[&] { return loginId; }, [&] { return password; }});
        password.fill(u'\0');
    }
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
        const quotes::QuoteRead read = quotes::ReadOf(record, loginStatus, now, *shape);
        PrintLine(csv ? history::EncodeHistoryLine(read) : quotes::QuoteReadJson(read));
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
