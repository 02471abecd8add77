#pragma once
// What the benchmarks share: an offscreen application with a settings folder and a runtime
// folder of its own, the simulated broker, process CPU and memory readings, medians, and the
// figures printed in one form.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

namespace tickwin::windows {
class MainForm;
}

namespace tickwin::monitor {
class SubForm;
}

namespace tickwin::browser {
struct FormSubmission;
}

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
    std::unique_ptr<testing::TempSettings> m_settings;
};

// The program's main window, loaded and shown with these codes in its boxes, its Run button
// wired to the Run command as main() does. A message box, should one come, is printed and
// answered at once.
std::unique_ptr<windows::MainForm> OpenMainForm(const QStringList& codes);

// Opens the menu of the list's first row, as a right click does, and triggers its item with that
// caption.
void ChooseRowMenuItem(monitor::SubForm& form, const QString& caption);

// Calls action every interval while the event loop runs (the program's own waits process
// messages, so it runs inside the monitor cycle too) until stopped.
class Poll {
public:
    Poll(int intervalMs, std::function<void(Poll&)> action);
    ~Poll();
    void stop();

private:
    struct Timer;
    std::unique_ptr<Timer> m_timer;
};

// Runs body from inside the event loop, as the program's handlers run (deferred deletions and
// nested loops behave as they do there); returns body's result.
int RunInEventLoop(const std::function<int()>& body);
// main() of a benchmark: the environment, the application, then body in the event loop with the
// program's arguments.
int Main(int argc, char** argv,
         const std::function<int(const Environment&, const QStringList&)>& body);

// Bare requests through the program's network manager and request settings, as the baselines
// make them: the body read whole, nothing parsed.
QByteArray Get(const QUrl& url, QByteArray* contentType = nullptr);
QByteArray Post(const browser::FormSubmission& submission);

// The monotonic clock in nanoseconds, and the milliseconds since a reading of it.
qint64 MonotonicNs();
double MsSince(qint64 startNs);
// Every round of a first row starts as the first click after start-up does: no connection, no
// session.
void ForgetConnections();
// Installed on the application: notes when the wait window shows and when it goes, which the
// first pass does right after the first row is written, and ends the cycle there.
class FirstRowWatch : public QObject {
public:
    qint64 waitNs = 0; // the wait window shown: the inputs are saved, the requests start
    qint64 atNs = 0;
    bool filled = false; // row 1 has a name

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Process CPU time (user + system, all threads) in seconds.
double CpuSeconds();
// Minor page faults of the process so far: memory the kernel had to map, which costs processor
// time that instruction counts do not show.
qint64 MinorFaults();
// CPU time of another process (all its threads, user + system) in seconds, to the nanosecond;
// -1 when it cannot be read.
double ProcessCpuSeconds(qint64 pid);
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
// Arguments: --quick, and options with a number (fallback when absent or not a number).
bool QuickMode(const QStringList& arguments);
int IntOption(const QStringList& arguments, const QString& name, int fallback);
// --rounds N, else quick or full by --quick.
int Rounds(const QStringList& arguments, int quick, int full);

} // namespace tickwin::bench
