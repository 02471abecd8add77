// A day's start: from the main window's load to the first filled row, started by --run with the
// login kept in the desktop's keyring, beside the designed start (the same load, the login typed
// into the boxes, then a click on Run), in turns against the same simulated broker; and the
// keyring's share: one read of the kept login from a real Secret Service (gnome-keyring-daemon on
// a private bus).
#include "bench_support.h"
#include "broker_sim_process.h"
#include "common/setting_keys.h"
#include "common/setting_writes.h"
#include "monitor/program_start.h"
#include "named_controls.h"
#include "secret_service.h"
#include "startup/kept_login.h"
#include "windows/main_form.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

using namespace tickwin;

namespace {

const QString kUserId = QStringLiteral("benchuser");
const QString kPassword = QStringLiteral("bench-pass-1");

struct Figures {
    std::vector<double> clickMs, runMs, keyringMs;
    bool ok = true;
};

// From before the load to the first row, and whether it came filled.
double StartToRow(const QString& folder, bool withRun, bool& filled) {
    common::WriteSetting(common::keys::KeyringLogin,
                         withRun ? QStringLiteral("1") : QStringLiteral("0"), folder);
    bench::FirstRowWatch watch;
    qApp->installEventFilter(&watch);
    bench::ForgetConnections();
    const qint64 start = bench::MonotonicNs();
    windows::MainForm main;
    if (withRun) {
        monitor::StartMainWindow(main, true);
        while (watch.atNs == 0) // the click comes from the event loop; the cycle runs inside it
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    } else {
        monitor::StartMainWindow(main, false);
        testing::Child<QLineEdit>(&main, "Main_ID_txt")->setText(kUserId);
        testing::Child<QLineEdit>(&main, "Main_Pass_txt")->setText(kPassword);
        testing::Child<QPushButton>(&main, "Run_Start")->click(); // returns after the first row
    }
    qApp->removeEventFilter(&watch);
    filled = watch.filled && (!withRun || main.loginId() == kUserId);
    return double(watch.atNs - start) / 1e6;
}

int Run(const bench::Environment& env, const QStringList& arguments) {
    const int rounds = bench::Rounds(arguments, 3, 9);
    testing::SecretService service;
    if (!service.startBus() || !service.startKeyring(testing::SecretService::Lock::Unlocked)) {
        bench::Note(QStringLiteral("no Secret Service of the benchmark's own: not valid"));
        return 1;
    }
    testing::BrokerSimProcess sim({QStringLiteral("--frozen"), QStringLiteral("--user"), kUserId},
                                  kPassword);
    if (!sim.start())
        return 1;
    const QString folder = env.settingsFolder();
    sim.configure(folder);
    common::WriteSetting(common::keys::Meigara, bench::kCodes[0], folder, QStringLiteral("1"));
    if (startup::KeepLogin(kUserId, kPassword, folder).outcome != startup::KeyringOutcome::Done) {
        bench::Note(QStringLiteral("the login could not be kept: not valid"));
        return 1;
    }
    Figures figures;
    bool filled = true;
    StartToRow(folder, false, filled); // warm: trust store, fonts, the parser's allocations
    StartToRow(folder, true, filled);
    for (int r = 0; r < rounds; ++r) {
        figures.clickMs.push_back(StartToRow(folder, false, filled));
        figures.ok = figures.ok && filled;
        figures.runMs.push_back(StartToRow(folder, true, filled));
        figures.ok = figures.ok && filled;
        startup::Login login;
        const qint64 start = bench::MonotonicNs();
        figures.ok =
            figures.ok && startup::ReadKeptLogin(login).outcome == startup::KeyringOutcome::Done;
        figures.keyringMs.push_back(bench::MsSince(start));
    }

    bench::Heading(QStringLiteral("10. A day's start: load to the first row with a login, "
                                  "medians of %1 rounds")
                       .arg(rounds));
    const double click = bench::Median(figures.clickMs);
    const double run = bench::Median(figures.runMs);
    const double keyring = bench::Median(figures.keyringMs);
    bench::Value(QStringLiteral("load, login typed, click on Run (baseline)"), click, "ms");
    bench::Value(QStringLiteral("load with the kept login, --run"), run, "ms");
    bench::Value(QStringLiteral("ratio --run / click"), run / click, "", 2);
    bench::Value(QStringLiteral("one read of the kept login"), keyring, "ms");
    bench::Value(QStringLiteral("the keyring's share of --run"), 100 * keyring / run, "%", 1);
    if (!figures.ok)
        bench::Note(QStringLiteral("a first row came empty or without the login: not valid"));
    return figures.ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    return bench::Main(argc, argv, Run);
}
