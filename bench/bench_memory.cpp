// Memory: the resident size of the program polling eight codes with SleepTime 0, next to the same
// program sitting idle at its main window. The full run drives the real Run command for 500
// fetches (each followed by its one-second pause: about nine minutes). --quick runs the cycle's
// own steps (FetchQuote, the row, the login indicator, messages once a pass) in a loop without
// the pause, which is what the pause leaves out: a minute or less.
#include "bench_support.h"
#include "broker/quote_reader.h"
#include "broker_sim_process.h"
#include "common/code_boxes.h"
#include "common/setting_keys.h"
#include "common/setting_writes.h"
#include "common/settings.h"
#include "common/stock_code.h"
#include "common/stop_flag.h"
#include "monitor/login_indicator.h"
#include "monitor/sub_form.h"
#include "named_controls.h"
#include "quotes/pass_setup.h"
#include "quotes/run_inputs.h"
#include "windows/main_form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <malloc.h>

using namespace tickwin;

namespace {

constexpr double kPeakLimitMiB = 25;
constexpr double kGrowthLimitMiB = 1;
constexpr int kEarly = 100;
int g_late = 500; // --fetches N for a longer look
const QString kQuoteAnswers = QStringLiteral("/ETGate/quote");

struct Reading {
    qint64 rssKib = 0;
    qint64 hwmKib = 0;
    qint64 heapKib =
        0; // allocated and not freed, all malloc arenas: tells a leak from fragmentation
    static Reading Now() {
        return {bench::StatusKib("VmRSS"), bench::StatusKib("VmHWM"),
                qint64(mallinfo2().uordblks / 1024)};
    }
};

double MiB(qint64 kib) {
    return double(kib) / 1024;
}

// Takes the readings at the 100th and the 500th fetch answered, then stops the cycle as Back does.
class Recorder {
public:
    explicit Recorder(const testing::BrokerSimProcess& sim) : m_sim(sim) {}
    void check() {
        const int fetches = m_sim.requestCount(kQuoteAnswers);
        if (fetches >= kEarly && !m_early.rssKib)
            m_early = Reading::Now();
        if (fetches >= g_late && !m_late.rssKib) {
            m_late = Reading::Now();
            common::SetStopRequested(1);
        }
    }
    Reading early() const { return m_early; }
    Reading late() const { return m_late; }

private:
    const testing::BrokerSimProcess& m_sim;
    Reading m_early;
    Reading m_late;
};

void RunCycle(windows::MainForm& main, Recorder& recorder) {
    bench::Poll watch(100, [&](bench::Poll&) { recorder.check(); });
    testing::Child<QPushButton>(&main, "Run_Start")->click(); // returns when the cycle has stopped
}

// The polling loop's steps for each code, in its order, without the one-second pause.
void RunSteps(windows::MainForm& main, Recorder& recorder) {
    common::CodeTexts codes;
    for (int n = 1; n <= common::kCodeBoxes; ++n)
        codes[size_t(n - 1)] = testing::CodeBox(&main, n)->text();
    main.hide();
    const common::RunCodes runCodes = quotes::RunCodesOf(codes);
    monitor::SubForm list(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                          runCodes);
    list.show();
    broker::QuoteRecord record;
    QString loginStatus;
    common::SetStopRequested(0);
    while (common::StopRequested != 1) {
        for (int n = 1; n <= common::kCodeBoxes && common::StopRequested != 1; ++n) {
            if (const std::optional<common::StockCode>& code = runCodes[size_t(n - 1)])
                broker::FetchQuote(
                    quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}),
                    *code, record, loginStatus);
            list.showQuoteRow(record, n);
            monitor::ShowLoginStatus(list, loginStatus);
            recorder.check();
        }
        QCoreApplication::processEvents();
    }
    main.show();
}

int Run(const bench::Environment& env, bool quick) {
    const auto sim = env.startSim({QStringLiteral("--frozen")});
    if (!sim)
        return 1;
    common::WriteSetting(common::keys::SleepTime, QStringLiteral("0"), env.settingsFolder());
    const auto main = bench::OpenMainForm(bench::kCodes);
    if (!main)
        return 1;
    bench::Idle(3000);
    const Reading idle = Reading::Now();

    Recorder recorder(*sim);
    QElapsedTimer timer;
    timer.start();
    if (quick)
        RunSteps(*main, recorder);
    else
        RunCycle(*main, recorder);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const Reading early = recorder.early();
    const Reading late = recorder.late();
    const Reading end = Reading::Now();

    bench::Heading(QStringLiteral("4. Memory: 8 codes, %1 0, %2 fetches (%3)")
                       .arg(common::keys::SleepTime.name())
                       .arg(g_late)
                       .arg(quick ? QStringLiteral("--quick: the cycle's steps without the pause")
                                  : QStringLiteral("the Run command")));
    bench::Value(QStringLiteral("run time"), seconds, "s", 1);
    bench::Value(QStringLiteral("idle at the main window: resident"), MiB(idle.rssKib), "MiB");
    bench::Value(QStringLiteral("at fetch %1: resident").arg(kEarly), MiB(early.rssKib), "MiB");
    bench::Value(QStringLiteral("at fetch %1: resident").arg(g_late), MiB(late.rssKib), "MiB");
    bench::Value(QStringLiteral("peak resident (VmHWM) by fetch %1").arg(g_late), MiB(late.hwmKib),
                 "MiB");
    bench::Value(QStringLiteral("after the cycle stopped: resident"), MiB(end.rssKib), "MiB");
    bench::Value(QStringLiteral("heap in use: idle"), MiB(idle.heapKib), "MiB");
    bench::Value(QStringLiteral("heap in use: fetch %1").arg(kEarly), MiB(early.heapKib), "MiB");
    bench::Value(QStringLiteral("heap in use: fetch %1").arg(g_late), MiB(late.heapKib), "MiB");
    const double peakAbove = MiB(late.hwmKib - idle.rssKib);
    const double growth = MiB(late.rssKib - early.rssKib);
    bench::Value(QStringLiteral("peak above idle"), peakAbove, "MiB");
    bench::Value(QStringLiteral("growth from fetch %1 to %2").arg(kEarly).arg(g_late), growth,
                 "MiB");
    const bool valid = early.rssKib > 0 && late.rssKib > 0;
    if (!valid)
        bench::Note(QStringLiteral("the cycle did not reach fetch %1: not valid").arg(g_late));
    bench::Verdict(QStringLiteral("peak at most %1 MiB above idle").arg(kPeakLimitMiB),
                   valid && peakAbove <= kPeakLimitMiB);
    bench::Verdict(QStringLiteral("growth at most %1 MiB").arg(kGrowthLimitMiB),
                   valid && growth <= kGrowthLimitMiB);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return bench::Main(argc, argv, [](const bench::Environment& env, const QStringList& args) {
        g_late = bench::IntOption(args, QStringLiteral("--fetches"), g_late);
        return Run(env, bench::QuickMode(args));
    });
}
