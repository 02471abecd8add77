/*
 * Runs the benchmarks in a private environment and gives them their measuring and printing tools.
 * Main builds the Environment, then the application, and calls the benchmark's body from inside
 * the running event loop, so the body can open windows and wait in nested loops. The body starts a
 * simulated broker and the main form, reads CPU, memory and time counters before and after the
 * work, and prints the figures as aligned lines. Counters are cumulative, so a cost is the
 * difference of two readings. The program's stop flag is how FirstRowWatch ends a cycle once it
 * has its figures.
 */
#include "bench_support.h"

#include "broker/login_session.h"
#include "broker_sim_process.h"
#include "browser/form_submission.h"
#include "browser/network.h"
#include "common/code_boxes.h"
#include "common/message_box.h"
#include "common/stop_flag.h"
#include "monitor/run_command.h"
#include "monitor/sub_form.h"
#include "named_controls.h"
#include "temp_settings.h"
#include "windows/main_form.h"
#include "windows/wait_form.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace tickwin::bench {
namespace {

// A value the caller has already set wins; a variable set to the empty string counts as unset and
// gets the default.
void DefaultEnv(const char* name, const QByteArray& value) {
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

// Qt's offscreen platform says what it cannot do with windows; nothing the figures depend on.
QtMessageHandler g_defaultHandler = nullptr;

void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (g_defaultHandler)
        g_defaultHandler(type, context, message);
}

// Waits for the reply in a nested event loop and takes ownership of it. A failed request isn't
// reported: the caller gets whatever body arrived, possibly none.
QByteArray Body(QNetworkReply* reply, QByteArray* contentType) {
    // A reply that has already finished won't emit the signal again, so entering the loop for it
    // would never return.
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const QByteArray body = reply->readAll();
    // The header has to be read before the reply is deleted below.
    if (contentType)
        *contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    delete reply;
    return body;
}

} // namespace

QByteArray Get(const QUrl& url, QByteArray* contentType) {
    return Body(browser::NetworkManager().get(browser::PageRequest(url)), contentType);
}

QByteArray Post(const browser::FormSubmission& submission) {
    QNetworkRequest request = browser::PageRequest(submission.url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, submission.contentType);
    return Body(browser::NetworkManager().post(request, submission.body), nullptr);
}

// Has to run before the QApplication is constructed, because Qt picks its platform plugin from
// QT_QPA_PLATFORM at that moment.
Environment::Environment() {
    DefaultEnv("QT_QPA_PLATFORM", "offscreen");
    DefaultEnv("TICKWIN_BROKER_SIM", TICKWIN_BENCH_BROKER_SIM);
    DefaultEnv("TICKWIN_CLI", TICKWIN_BENCH_CLI);
    DefaultEnv("TICKWIN_SOURCE_DIR", TICKWIN_BENCH_SOURCE_DIR);
    // Static: it must outlive the instance lock, which is released when the program ends.
    static QTemporaryDir runtime;
    // Set without regard to an existing value, unlike the defaults above, so that runtime files
    // stay apart from those of the user's session.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    g_defaultHandler = qInstallMessageHandler(QuietHandler);
    m_settings = std::make_unique<testing::TempSettings>();
}

Environment::~Environment() = default;

QString Environment::settingsFolder() const {
    return m_settings->folder();
}

// The caller owns the simulator and must keep it for as long as requests are made. Null means that
// it did not start; the settings folder is configured only after a successful start.
std::unique_ptr<testing::BrokerSimProcess> Environment::startSim(const QStringList& options) const {
    auto sim = std::make_unique<testing::BrokerSimProcess>(options);
    if (!sim->start()) {
        std::fprintf(stderr, "broker-sim did not start (%s)\n",
                     qPrintable(qEnvironmentVariable("TICKWIN_BROKER_SIM")));
        return nullptr;
    }
    sim->configure(settingsFolder());
    return sim;
}

std::unique_ptr<windows::MainForm> OpenMainForm(const QStringList& codes) {
    common::InstallMessageBoxHandler();
    // Nobody is there to answer a message box, so each one is logged to stderr and its OK clicked.
    // The hook is in place before the form is constructed, so boxes raised by the form's loading
    // are covered too.
    common::SetMessageBoxTestHook([](QMessageBox& box) {
        std::fprintf(stderr, "message: %s\n", qPrintable(box.text()));
        box.button(QMessageBox::Ok)->click();
    });
    auto main = std::make_unique<windows::MainForm>();
    if (main->isUnloaded())
        return nullptr;
    windows::MainForm* form = main.get();
    // The raw pointer stays good when the unique_ptr is returned, since only ownership moves and
    // the form keeps its address.
    main->setRunCommand([form] { monitor::RunCommand(*form); });
    // Boxes beyond the given codes are emptied, so codes left in the settings don't join the run:
    // with three codes, boxes 4 and up become blank.
    for (int n = 1; n <= common::kCodeBoxes; ++n)
        testing::CodeBox(form, n)->setText(n <= codes.size() ? codes[n - 1] : QString());
    main->show();
    return main;
}

struct Poll::Timer : QTimer {};

Poll::Poll(int intervalMs, std::function<void(Poll&)> action) : m_timer(new Timer) {
    m_timer->setInterval(intervalMs);
    // The lambda holds this, so the Poll must stay at its address while the timer lives. Ticks
    // arrive in nested event loops too, which lets a Poll watch a cycle started by a blocking
    // click.
    QObject::connect(m_timer.get(), &QTimer::timeout,
                     [this, action = std::move(action)] { action(*this); });
    m_timer->start();
}

Poll::~Poll() = default;

void Poll::stop() {
    m_timer->stop();
}

// Opens the first row's context menu with a synthetic event and triggers the entry whose text
// equals the caption exactly. sendEvent returns after the handler has run, so the menu must be
// open without blocking by then to be found among the top-level widgets. Without a match nothing
// is triggered.
void ChooseRowMenuItem(monitor::SubForm& form, const QString& caption) {
    auto* label = form.findChild<QLabel*>(QStringLiteral("MeigaraName(1)"));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            label->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(label, &event);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(top);
        if (!menu || !menu->isVisible())
            continue;
        for (QAction* action : menu->actions())
            if (action->text() == caption)
                action->trigger();
        menu->close();
    }
}

// The zero timer fires once exec is running, so the exit call inside has a loop to end. The result
// starts at 1, so a loop that ends before the body has run counts as a failure.
int RunInEventLoop(const std::function<int()>& body) {
    int result = 1;
    QTimer::singleShot(0, [&] {
        result = body();
        QCoreApplication::exit(result);
    });
    QCoreApplication::exec();
    return result;
}

int Main(int argc, char** argv,
         const std::function<int(const Environment&, const QStringList&)>& body) {
    // Declared before the application, so it is also destroyed after it.
    const Environment env;
    const QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    return RunInEventLoop([&] { return body(env, arguments); });
}

// User plus system time of all threads of this process; a simulator running as a separate process
// is not included.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

qint64 MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Sums the threads alive now, so the time of a thread that has ended drops out of later readings.
// A first field of 2500000 adds 0.0025 s. Gives -1 when there is no such process.
double ProcessCpuSeconds(qint64 pid) {
    // schedstat's first field is the thread's time on a processor in nanoseconds, where stat
    // counts in hundredths of a second: too coarse for a round of a few milliseconds.
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    if (pid <= 0 || !tasks.exists())
        return -1;
    double seconds = 0;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly))
            seconds += double(schedstat.readAll().split(' ').first().toLongLong()) / 1e9;
    }
    return seconds;
}

qint64 StatusKib(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The colon makes the whole field name match, not just a prefix. A line "VmRSS:    20480 kB"
    // is cut after the colon, trimmed and split at the space, giving 20480.
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Takes a copy, so sorting leaves the caller's order alone. For 4, 1, 3, 2 the middle pair is 2
// and 3, giving 2.5; no values give 0.
double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Timers, painting and network events go on during the wait, which a plain sleep would hold up.
void Idle(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void Heading(const QString& title) {
    std::printf("\n== %s\n", qPrintable(title));
    std::fflush(stdout);
}

void Value(const QString& label, double value, const QString& unit, int decimals) {
    std::printf("  %-44s %12.*f %s\n", qPrintable(label), decimals, value, qPrintable(unit));
    std::fflush(stdout);
}

void Note(const QString& text) {
    std::printf("  %s\n", qPrintable(text));
    std::fflush(stdout);
}

void Verdict(const QString& what, bool reached) {
    std::printf("  %-44s %12s\n", qPrintable(what), reached ? "reached" : "MISSED");
    std::fflush(stdout);
}

bool QuickMode(const QStringList& arguments) {
    return arguments.contains(QStringLiteral("--quick"));
}

int Rounds(const QStringList& arguments, int quick, int full) {
    return IntOption(arguments, QStringLiteral("--rounds"), QuickMode(arguments) ? quick : full);
}

// Falls back when the option is absent, is the last argument or is followed by something that
// isn't an integer. Only the first occurrence counts.
int IntOption(const QStringList& arguments, const QString& name, int fallback) {
    const qsizetype at = arguments.indexOf(name);
    if (at < 0 || at + 1 >= arguments.size())
        return fallback;
    bool ok = false;
    const int value = arguments[at + 1].toInt(&ok);
    return ok ? value : fallback;
}

// Unaffected by changes to the system's date and time; only differences between two readings mean
// anything.
qint64 MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

double MsSince(qint64 startNs) {
    return double(MonotonicNs() - startNs) / 1e6;
}

// Makes the next read start cold, without the session windows, cookies or open connections of the
// round before.
void ForgetConnections() {
    broker::CloseSessionWindows();
    browser::DropSessionCookies();
    browser::NetworkManager().clearConnectionCache();
}

// Installed on the application, it sees the events of all widgets. The first show and the first
// hide of a wait form are timed, and later ones are ignored because the fields are no longer zero.
// The row is judged at the hide, after the time is taken, so the lookup doesn't count.
bool FirstRowWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && waitNs == 0 && qobject_cast<windows::WaitForm*>(watched))
        waitNs = MonotonicNs();
    if (event->type() == QEvent::Hide && atNs == 0 && qobject_cast<windows::WaitForm*>(watched)) {
        atNs = MonotonicNs();
        const QLabel* name = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* form = qobject_cast<monitor::SubForm*>(w))
                name = form->findChild<QLabel*>(QStringLiteral("MeigaraName(1)"));
        }
        filled = name && !name->text().isEmpty();
        common::SetStopRequested(1);
    }
    // The event is only observed; returning true would keep it from the form.
    return false;
}

} // namespace tickwin::bench
