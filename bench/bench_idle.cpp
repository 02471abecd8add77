// Idle cost: the processor the program spends while it waits. First the Run command itself,
// offscreen, polling eight codes with a refresh interval of 10 seconds: its process CPU time over
// the wall time of an interval. Then one FetchQuote against a server that answers every request
// 5 seconds late: the page waits must spend nothing while they wait.
#include "bench_support.h"
#include "broker/quote_reader.h"
#include "broker_sim_process.h"
#include "common/setting_keys.h"
#include "common/setting_writes.h"
#include "common/settings.h"
#include "common/stock_code.h"
#include "common/stop_flag.h"
#include "named_controls.h"
#include "quotes/pass_setup.h"
#include "windows/main_form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

using namespace tickwin;

namespace {

constexpr double kIdleLimitPercent = 1.0;
constexpr double kDelayLimitMs = 50;
constexpr int kDelayMs = 5000;
const QString kQuoteAnswers = QStringLiteral("/ETGate/quote");

struct Window {
    double cpu = 0;
    double wall = 0;
    double percent() const { return wall > 0 ? 100 * cpu / wall : 0; }
};

// CPU over wall time while the event loop runs for that long.
Window Sample(int milliseconds) {
    QElapsedTimer wall;
    wall.start();
    const double cpu = bench::CpuSeconds();
    bench::Idle(milliseconds);
    return {bench::CpuSeconds() - cpu, double(wall.nsecsElapsed()) / 1e9};
}

// The interval after the first full pass: the first pass fetches one code, the polling loop's
// pass all eight, each followed by a one-second pause. The measured window starts well after
// the last pause and ends well before the interval does.
bool RefreshInterval(const bench::Environment& env, Window& idleMain, Window& interval) {
    const auto sim = env.startSim({QStringLiteral("--frozen")});
    if (!sim)
        return false;
    common::WriteSetting(common::keys::SleepTime, QStringLiteral("10"), env.settingsFolder());
    const auto main = bench::OpenMainForm(bench::kCodes);
    if (!main)
        return false;
    bench::Idle(1000); // let the window settle before it is measured
    idleMain = Sample(5000);

    const int firstPasses = 1 + int(bench::kCodes.size());
    bool valid = false;
    bench::Poll watch(100, [&](bench::Poll& self) {
        if (sim->requestCount(kQuoteAnswers) < firstPasses)
            return;
        self.stop(); // nothing of ours runs during the window but its two timers
        auto cpu = std::make_shared<double>();
        auto wall = std::make_shared<QElapsedTimer>();
        QTimer::singleShot(1500, [cpu, wall] {
            wall->start();
            *cpu = bench::CpuSeconds();
        });
        QTimer::singleShot(9500, [&, cpu, wall] {
            interval = {bench::CpuSeconds() - *cpu, double(wall->nsecsElapsed()) / 1e9};
            valid = sim->requestCount() == 2 * firstPasses; // no request came meanwhile
            common::SetStopRequested(1);
        });
    });
    // A watchdog in case the cycle never gets that far.
    QTimer::singleShot(120000, [] { common::SetStopRequested(1); });
    testing::Child<QPushButton>(main.get(), "Run_Start")
        ->click(); // returns when the cycle has stopped
    return valid;
}

bool DelayedFetch(const bench::Environment& env, Window& fetch) {
    const auto sim = env.startSim(
        {QStringLiteral("--frozen"), QStringLiteral("--delay-ms"), QString::number(kDelayMs)});
    if (!sim)
        return false;
    broker::QuoteRecord record;
    QString loginStatus;
    broker::FetchQuote(quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}),
                       *common::StockCode::FromText(bench::kCodes[0]), record,
                       loginStatus); // warm-up: trust store, parser
    QElapsedTimer wall;
    wall.start();
    const double cpu = bench::CpuSeconds();
    broker::FetchQuote(quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}),
                       *common::StockCode::FromText(bench::kCodes[0]), record, loginStatus);
    fetch = {bench::CpuSeconds() - cpu, double(wall.nsecsElapsed()) / 1e9};
    return !record.Price.isEmpty();
}

int Run(const bench::Environment& env) {
    Window idleMain, interval, delayed;
    const bool intervalValid = RefreshInterval(env, idleMain, interval);
    const bool delayedValid = DelayedFetch(env, delayed);

    bench::Heading(QStringLiteral("3. Idle cost"));
    bench::Value(QStringLiteral("main window idle: CPU"), idleMain.cpu * 1e3, "ms");
    bench::Value(QStringLiteral("main window idle: wall"), idleMain.wall, "s");
    bench::Value(QStringLiteral("main window idle: share of one core"), idleMain.percent(), "%", 3);
    bench::Value(
        QStringLiteral("refresh interval (%1 10): CPU").arg(common::keys::SleepTime.name()),
        interval.cpu * 1e3, "ms");
    bench::Value(QStringLiteral("refresh interval: wall measured"), interval.wall, "s");
    bench::Value(QStringLiteral("refresh interval: share of one core"), interval.percent(), "%", 3);
    if (!intervalValid)
        bench::Note(QStringLiteral("the interval was not measured cleanly: not valid"));
    bench::Verdict(QStringLiteral("interval at most %1% of one core").arg(kIdleLimitPercent),
                   intervalValid && interval.percent() <= kIdleLimitPercent);
    bench::Value(QStringLiteral("FetchQuote, server %1 ms late per page: wall").arg(kDelayMs),
                 delayed.wall, "s");
    bench::Value(QStringLiteral("FetchQuote, both pages late: CPU"), delayed.cpu * 1e3, "ms");
    if (!delayedValid)
        bench::Note(QStringLiteral("the delayed fetch read no quote: not valid"));
    bench::Verdict(QStringLiteral("delayed fetch under %1 ms of CPU").arg(kDelayLimitMs),
                   delayedValid && delayed.cpu * 1e3 < kDelayLimitMs);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return bench::Main(argc, argv,
                       [](const bench::Environment& env, const QStringList&) { return Run(env); });
}
