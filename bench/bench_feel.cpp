// What a user feels: the time from a click on Run to the first filled row, without and with a
// login, beside the bare requests that row needs (its floor); how long Back takes to give the
// main window back in each phase of the monitor cycle; the start-up time to the main window and
// the resident memory of the program, each in a fresh process of its own. The real windows run
// offscreen; the notice Back shows is answered at once through the message-box hook.
#include "bench_support.h"
#include "broker/browser_session.h"
#include "broker/gateway.h"
#include "broker/login_session.h"
#include "broker_sim_process.h"
#include "browser/charset.h"
#include "browser/document.h"
#include "browser/element.h"
#include "browser/form_submission.h"
#include "browser/network.h"
#include "browser/window_registry.h"
#include "common/code_boxes.h"
#include "common/message_box.h"
#include "common/setting_keys.h"
#include "common/setting_writes.h"
#include "common/settings.h"
#include "common/stop_flag.h"
#include "monitor/run_command.h"
#include "monitor/sub_form.h"
#include "named_controls.h"
#include "windows/main_form.h"
#include "windows/wait_form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <ctime>

using namespace tickwin;

namespace {

const QString kUserId = QStringLiteral("benchuser");
const QString kPassword = QStringLiteral("bench-pass-1");
const QString kStartupChild = QStringLiteral("--startup-child");
constexpr int kBackCodes = 2; // a short polling pass, so each Back round reaches its phase soon
constexpr double kBackPromiseMs = 100;

// --- Bare requests: the floor of the first row -------------------------------------------

struct Step {
    QUrl page;
    browser::FormSubmission submission;
};

// The page and the submission of its form 1 with these fields filled, found once beforehand.
std::optional<Step> Plan(const QUrl& page, const QList<QPair<QString, QString>>& fields) {
    QByteArray type;
    const QByteArray body = bench::Get(page, &type);
    const auto document =
        browser::Document::Parse(body, browser::CharsetFromContentType(type), page);
    for (const auto& [name, value] : fields) {
        if (browser::Element* element = document->all(name))
            element->setValue(value);
    }
    const browser::Form* form = document->forms(1);
    const auto submission = form ? browser::BuildSubmission(*form) : std::nullopt;
    if (!submission || submission->method != "POST")
        return std::nullopt;
    return Step{page, *submission};
}

double FloorMs(const std::vector<Step>& steps) {
    bench::ForgetConnections();
    const qint64 start = bench::MonotonicNs();
    for (const Step& step : steps) {
        bench::Get(step.page);
        bench::Post(step.submission);
    }
    return bench::MsSince(start);
}

// --- The first filled row --------------------------------------------------------------

struct FirstRow {
    std::vector<double> clickMs, waitMs, floorMs, clickCpuMs, floorCpuMs;
    bool ok = true;
};

void MeasureFirstRow(windows::MainForm& main, const std::vector<Step>& floor, FirstRow& out) {
    bench::FirstRowWatch watch;
    qApp->installEventFilter(&watch);
    bench::ForgetConnections();
    const double cpu = bench::CpuSeconds();
    const qint64 start = bench::MonotonicNs();
    testing::Child<QPushButton>(&main, "Run_Start")
        ->click(); // returns when the cycle has stopped, right after the first row
    qApp->removeEventFilter(&watch);
    out.ok = out.ok && watch.filled;
    out.clickMs.push_back(double(watch.atNs - start) / 1e6);
    out.waitMs.push_back(double(watch.waitNs - start) / 1e6);
    out.clickCpuMs.push_back((bench::CpuSeconds() - cpu) * 1e3);
    const double floorCpu = bench::CpuSeconds();
    out.floorMs.push_back(FloorMs(floor));
    out.floorCpuMs.push_back((bench::CpuSeconds() - floorCpu) * 1e3);
}

bool FirstRowFigures(const bench::Environment& env, bool login, int rounds, FirstRow& out) {
    const auto sim =
        login
            ? std::make_unique<testing::BrokerSimProcess>(
                  QStringList{QStringLiteral("--frozen"), QStringLiteral("--user"), kUserId},
                  kPassword)
            : std::make_unique<testing::BrokerSimProcess>(QStringList{QStringLiteral("--frozen")});
    if (!sim->start())
        return false;
    sim->configure(env.settingsFolder());
    const broker::GatewayConfig config = broker::PrepareGateway(common::GetWindowsFolder());
    std::vector<Step> floor;
    if (login) {
        const auto step = Plan(
            broker::LoginPageAddress(config.host),
            {{QStringLiteral("user_id"), kUserId}, {QStringLiteral("user_password"), kPassword}});
        if (!step)
            return false;
        floor.push_back(*step);
    }
    const auto quote = Plan(broker::QuotePageAddress(config.host, bench::kCodes[0]), {});
    if (!quote)
        return false;
    floor.push_back(*quote);

    const auto main = bench::OpenMainForm({bench::kCodes[0]});
    if (!main)
        return false;
    if (login) {
        testing::Child<QLineEdit>(main.get(), "Main_ID_txt")->setText(kUserId);
        testing::Child<QLineEdit>(main.get(), "Main_Pass_txt")->setText(kPassword);
    }
    FirstRow warm; // trust store, fonts, the parser's first allocations
    MeasureFirstRow(*main, floor, warm);
    for (int r = 0; r < rounds; ++r)
        MeasureFirstRow(*main, floor, out);
    out.ok = out.ok && warm.ok;
    bench::ForgetConnections();
    return true;
}

// --- Back ------------------------------------------------------------------------------

enum class Phase { Interval, Pause, Fetch };

struct BackSample {
    double noticeMs = -1; // click to the notice on screen
    double backMs = -1;   // the notice answered to the main window shown and enabled
    bool ok = false;
};

monitor::SubForm* ListWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<monitor::SubForm*>(w); form && form->isVisible())
            return form;
    }
    return nullptr;
}

// One Run command with Back clicked in that phase: in the refresh interval 2 s after the first
// full pass, in the pause 300 ms after a quote of the polling pass came, or as soon as the
// polling pass's first fetch is under way.
BackSample MeasureBack(windows::MainForm& main, const testing::BrokerSimProcess& sim, Phase phase) {
    BackSample sample;
    qint64 clickNs = 0;
    qint64 okNs = 0;
    common::SetMessageBoxTestHook([&](QMessageBox& box) {
        okNs = bench::MonotonicNs();
        box.button(QMessageBox::Ok)->click();
    });
    const auto clickBack = [&] {
        monitor::SubForm* form = ListWindow();
        if (!form || clickNs != 0)
            return;
        clickNs = bench::MonotonicNs();
        form->findChild<QPushButton*>(QStringLiteral("Main_Back"))->click();
    };
    const QString answers = QStringLiteral("/ETGate/quote");
    const int before = sim.requestCount(answers);
    const int firstPasses = 1 + kBackCodes;
    bool sawFetch = false;
    bench::Poll watch(1, [&](bench::Poll& self) {
        if (!ListWindow())
            return; // the first pass is still under way
        const bool fetching = !browser::OpenWindows().isEmpty();
        switch (phase) {
        case Phase::Interval:
            if (sim.requestCount(answers) - before < firstPasses)
                return;
            self.stop();
            QTimer::singleShot(2000, clickBack);
            return;
        case Phase::Pause:
            if (fetching) {
                sawFetch = true;
            } else if (sawFetch) {
                self.stop();
                QTimer::singleShot(300, clickBack);
            }
            return;
        case Phase::Fetch:
            if (fetching) {
                self.stop();
                clickBack();
            }
            return;
        }
    });
    QTimer::singleShot(120000, [] { common::SetStopRequested(1); }); // a watchdog
    testing::Child<QPushButton>(&main, "Run_Start")->click(); // returns when the cycle has stopped
    const qint64 endNs = bench::MonotonicNs();
    common::SetMessageBoxTestHook({});
    if (clickNs == 0 || okNs == 0)
        return sample;
    sample.noticeMs = double(okNs - clickNs) / 1e6;
    sample.backMs = double(endNs - okNs) / 1e6;
    sample.ok = main.isVisible() && main.isEnabled();
    return sample;
}

struct BackFigures {
    std::vector<double> noticeMs, backMs;
    bool ok = true;
};

bool BackRounds(const bench::Environment& env, const QStringList& simOptions, Phase phase,
                int rounds, BackFigures& out) {
    const auto sim = env.startSim(simOptions);
    if (!sim)
        return false;
    common::WriteSetting(common::keys::SleepTime, QStringLiteral("10"), env.settingsFolder());
    const auto main = bench::OpenMainForm(bench::kCodes.mid(0, kBackCodes));
    if (!main)
        return false;
    for (int r = 0; r < rounds; ++r) {
        const BackSample s = MeasureBack(*main, *sim, phase);
        out.ok = out.ok && s.ok;
        out.noticeMs.push_back(s.noticeMs);
        out.backMs.push_back(s.backMs);
    }
    return true;
}

// --- Start-up and memory, in a process of its own ---------------------------------------

struct Startup {
    std::vector<double> shownMs, rssMainKib, rssRunKib, hwmKib;
    bool ok = true;
};

// The child: the steps of the program's main() up to its main window painted, then one Run
// command of eight codes through its first pass and a polling pass, reading its own memory on
// the way. Prints "startup NS rss-main KIB rss-run KIB hwm KIB".
int StartupChild() {
    int argc = 1;
    char name[] = "tickwin";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    common::InstallMessageBoxHandler();
    windows::MainForm main;
    if (main.isUnloaded())
        return 1;
    qint64 shownNs = 0;
    qint64 rssMain = 0;
    struct Painted : QObject {
        std::function<void()> first;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && first) {
                first();
                first = nullptr;
            }
            return false;
        }
    } painted;
    qint64 rssRun = 0;
    const auto run = [&] {
        for (int n = 1; n <= common::kCodeBoxes; ++n)
            testing::CodeBox(&main, n)->setText(bench::kCodes[n - 1]);
        common::WriteSetting(common::keys::SleepTime, QStringLiteral("10"),
                             common::GetWindowsFolder());
        // The first pass reads one quote, the polling pass eight with a second's pause after
        // each: 11 s reach into the refresh interval.
        const qint64 runStart = bench::MonotonicNs();
        bench::Poll stop(100, [&](bench::Poll& self) {
            rssRun = std::max(rssRun, bench::StatusKib("VmRSS"));
            if (bench::MonotonicNs() - runStart > qint64(11) * 1'000'000'000) {
                self.stop();
                common::SetStopRequested(1);
            }
        });
        testing::Child<QPushButton>(&main, "Run_Start")
            ->click(); // returns when the cycle has stopped
        std::printf("startup %lld rss-main %lld rss-run %lld hwm %lld\n", (long long)shownNs,
                    (long long)rssMain, (long long)rssRun, (long long)bench::StatusKib("VmHWM"));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    };
    painted.first = [&] {
        shownNs = bench::MonotonicNs();
        rssMain = bench::StatusKib("VmRSS");
        QTimer::singleShot(0, run);
    };
    main.installEventFilter(&painted);
    main.setRunCommand([&main] { monitor::RunCommand(main); });
    main.show();
    return QApplication::exec();
}

bool StartupRound(Startup& out) {
    QTemporaryDir runtime; // the child's own instance lock: this process holds one too
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    child.setProcessEnvironment(environment);
    // Its standard error holds the offscreen platform's remarks; shown only when it failed.
    child.setProcessChannelMode(QProcess::SeparateChannels);
    const qint64 start = bench::MonotonicNs();
    child.start(QCoreApplication::applicationFilePath(), {kStartupChild});
    if (!child.waitForFinished(120000) || child.exitCode() != 0) {
        std::fprintf(stderr, "start-up run failed: %s\n", child.readAllStandardError().constData());
        return false;
    }
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 8 || fields[0] != "startup")
        return false;
    out.shownMs.push_back(double(fields[1].toLongLong() - start) / 1e6);
    out.rssMainKib.push_back(fields[3].toDouble());
    out.rssRunKib.push_back(fields[5].toDouble());
    out.hwmKib.push_back(fields[7].toDouble());
    return true;
}

// --- Printing --------------------------------------------------------------------------

void PrintFirstRow(const QString& label, const FirstRow& row) {
    const double click = bench::Median(row.clickMs);
    const double floor = bench::Median(row.floorMs);
    bench::Value(label + QStringLiteral(": click to row, wall"), click, "ms");
    bench::Value(label + QStringLiteral(": click to wait window"), bench::Median(row.waitMs), "ms");
    bench::Value(label + QStringLiteral(": bare requests, wall"), floor, "ms");
    bench::Value(label + QStringLiteral(": ratio"), click / floor, "", 2);
    bench::Value(label + QStringLiteral(": click to row, CPU"), bench::Median(row.clickCpuMs),
                 "ms");
    bench::Value(label + QStringLiteral(": bare requests, CPU"), bench::Median(row.floorCpuMs),
                 "ms");
    if (!row.ok)
        bench::Note(QStringLiteral("a first row came empty: not valid"));
}

void PrintBack(const QString& label, const BackFigures& back) {
    bench::Value(QStringLiteral("Back %1: notice to main window").arg(label),
                 bench::Median(back.backMs), "ms", 1);
    bench::Value(QStringLiteral("Back %1: click to notice").arg(label),
                 bench::Median(back.noticeMs), "ms", 1);
    if (!back.ok)
        bench::Note(QStringLiteral("Back did not give the main window back: not valid"));
}

int Run(const bench::Environment& env, const QStringList& arguments) {
    const int rounds = bench::Rounds(arguments, 3, 9);
    const int backRounds = bench::Rounds(arguments, 3, 5);
    FirstRow plain, login;
    const bool rowsOk =
        FirstRowFigures(env, false, rounds, plain) && FirstRowFigures(env, true, rounds, login);
    BackFigures interval, pause, fetch, lateFetch;
    const QStringList frozen = {QStringLiteral("--frozen")};
    const bool backOk =
        BackRounds(env, frozen, Phase::Interval, backRounds, interval) &&
        BackRounds(env, frozen, Phase::Pause, backRounds, pause) &&
        BackRounds(env, frozen, Phase::Fetch, backRounds, fetch) &&
        BackRounds(env, frozen + QStringList{QStringLiteral("--delay-ms"), QStringLiteral("1000")},
                   Phase::Fetch, backRounds, lateFetch);
    Startup startup;
    bool startupOk = true;
    {
        const auto sim = env.startSim(frozen);
        startupOk = sim != nullptr;
        for (int r = 0; startupOk && r < bench::Rounds(arguments, 3, 5); ++r)
            startupOk = StartupRound(startup);
    }

    bench::Heading(QStringLiteral("6. What a user feels: medians of %1 rounds (Back: %2, with %3 "
                                  "codes; start-up: %4)")
                       .arg(rounds)
                       .arg(backRounds)
                       .arg(kBackCodes)
                       .arg(startup.shownMs.size()));
    if (!rowsOk)
        bench::Note(QStringLiteral("the first-row rounds did not run: not valid"));
    PrintFirstRow(QStringLiteral("first row"), plain);
    PrintFirstRow(QStringLiteral("first row with login"), login);
    if (!backOk)
        bench::Note(QStringLiteral("the Back rounds did not run: not valid"));
    PrintBack(QStringLiteral("in the refresh interval"), interval);
    PrintBack(QStringLiteral("in the pause after a quote"), pause);
    PrintBack(QStringLiteral("in a fetch"), fetch);
    PrintBack(QStringLiteral("in a fetch, pages 1 s late"), lateFetch);
    const double outside = std::max(bench::Median(interval.backMs), bench::Median(pause.backMs));
    bench::Verdict(QStringLiteral("Back outside a fetch about %1 ms").arg(kBackPromiseMs),
                   backOk && interval.ok && pause.ok && outside <= 1.5 * kBackPromiseMs);
    if (!startupOk)
        bench::Note(QStringLiteral("a start-up run failed: not valid"));
    bench::Value(QStringLiteral("start-up to the main window painted"),
                 bench::Median(startup.shownMs), "ms");
    bench::Value(QStringLiteral("resident at the main window"),
                 bench::Median(startup.rssMainKib) / 1024, "MiB");
    bench::Value(QStringLiteral("resident running, 8 codes, first passes"),
                 bench::Median(startup.rssRunKib) / 1024, "MiB");
    bench::Value(QStringLiteral("peak resident (VmHWM) by then"),
                 bench::Median(startup.hwmKib) / 1024, "MiB");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && QLatin1String(argv[1]) == kStartupChild)
        return StartupChild();
    return bench::Main(argc, argv, [](const bench::Environment& env, const QStringList& args) {
        return Run(env, args);
    });
}
