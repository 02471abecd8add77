#pragma once
// What the benchmarks share: an offscreen application with a settings folder and a runtime
// folder of its own, the simulated broker, process CPU and memory readings, medians, and the
// figures printed in one form.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

namespace tickwin::testing {
class TempSettings;
class BrokerSimProcess;
} // namespace tickwin::testing

namespace tickwin::bench {

// Eight stocks the simulated broker lists.
inline const QStringList kCodes = {
    QStringLiteral("1301"), QStringLiteral("4755"), QStringLiteral("6501"), QStringLiteral("6758"),
    QStringLiteral("7203"), QStringLiteral("7974"), QStringLiteral("8306"), QStringLiteral("9984")};

// Set up before the application object: offscreen windows, the simulator's and the command-line
// companion's paths (from the build unless the environment names others), a runtime folder of
// the run's own (so a tickwin running beside it never holds the instance lock) and a settings
// folder of its own while it lives.
class Environment {
public:
    Environment();
    ~Environment();
    QString settingsFolder() const;
    // Starts a simulator with these options and points the settings file at it.
    std::unique_ptr<testing::BrokerSimProcess> startSim(const QStringList& options) const;

private:
    QTemporaryDir m_runtime;
    std::unique_ptr<testing::TempSettings> m_settings;
};

// Runs body from inside the event loop, as the program's handlers run (deferred deletions and
// nested loops behave as they do there); returns body's result.
int RunInEventLoop(const std::function<int()>& body);

// Process CPU time (user + system, all threads) in seconds.
double CpuSeconds();
// A "VmRSS"/"VmHWM"-like field of /proc/self/status, in KiB.
qint64 StatusKib(const char* field);
double Median(std::vector<double> values);
// Processes the pending events for about that long, sleeping in the event loop between them.
void Idle(int milliseconds);

// Printed forms: a heading per figure, one value per line, and whether the figure was reached.
void Heading(const QString& title);
void Value(const QString& label, double value, const QString& unit, int decimals = 2);
void Note(const QString& text);
void Verdict(const QString& what, bool reached);
// Arguments: --quick, and --rounds N (0 when absent).
bool QuickMode(const QStringList& arguments);
int IntOption(const QStringList& arguments, const QString& name, int fallback);

} // namespace tickwin::bench
