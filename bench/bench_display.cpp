// Between passes on a real display server (run under tests/desktop/on-xvfb): the real tickwin,
// eight codes against the simulated broker, in the refresh interval after its first full pass,
// beside a bare Qt Widgets window (bench_bare_window) on the same server at the same time. For
// each: wake-ups a second (voluntary context switches of all its threads, /proc), processor time,
// and the repaint of a part of its window that another window uncovered: a small override-
// redirect window mapped over it and unmapped, timed until the screen's pixels there change.
#include "bench_support.h"
#include "broker_sim_process.h"
#include "common/setting_keys.h"
#include "common/setting_writes.h"
#include "common/settings.h"
#include "common/twips.h"
#include "x11_session.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <map>

using namespace tickwin;
using namespace tickwin::testing;

namespace {

constexpr double kWakeupLimit = 0.5;
constexpr double kRepaintRatioLimit = 3;
constexpr double kRepaintP95LimitMs = 10;
constexpr QRgb kCoverColour = 0xffff00ff; // a colour neither window shows
constexpr int kCoverSide = 32;
constexpr int kGiveUpMs = 5000;
const QString kQuoteAnswers = QStringLiteral("/ETGate/quote");
const QString kMainTitle = QStringLiteral(u"QB-リアルタイム表示(E-TRADE専用)");
const QString kSubTitle = QStringLiteral(u"銘柄一覧");
const QString kBareTitle = QStringLiteral("bare");

// Voluntary context switches of all the process's threads: each is the thread going to sleep,
// so between two readings they count its wake-ups.
// Per thread of the process: its voluntary context switches and its time on a processor (ns).
struct ThreadCounts {
    qint64 switches = 0;
    qint64 cpuNs = 0;
};
std::map<QString, ThreadCounts> CountsByThread(qint64 pid) {
    std::map<QString, ThreadCounts> counts;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        QFile schedstat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (!status.open(QIODevice::ReadOnly) || !schedstat.open(QIODevice::ReadOnly))
            continue;
        ThreadCounts& thread = counts[task];
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:"))
                thread.switches = line.mid(24).trimmed().toLongLong();
        thread.cpuNs = schedstat.readAll().split(' ').first().toLongLong();
    }
    return counts;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[size_t(std::lround(share * double(values.size() - 1)))];
}

QImage Grab(const QRect& area) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

int CoverPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == kCoverColour;
    return count;
}

// A window the window manager never sees, as a menu or a tooltip of another program.
class Cover : public QWidget {
public:
    Cover() : QWidget(nullptr, Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint) {
        setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, QColor::fromRgba(kCoverColour));
        setPalette(palette);
    }
    // Milliseconds from the unmap to the first screen grab without the cover's colour; -1 when
    // the cover never showed or the window was not repainted.
    double uncover(const QRect& area) {
        setGeometry(area);
        show();
        QElapsedTimer clock;
        clock.start();
        while (CoverPixels(Grab(area)) != area.width() * area.height()) {
            if (clock.elapsed() > kGiveUpMs)
                return -1;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        bench::Idle(150); // the window beneath has taken whatever the cover caused
        hide();
        clock.start(); // the grab's request follows the unmap on the connection
        while (CoverPixels(Grab(area)) != 0) {
            if (clock.elapsed() > kGiveUpMs)
                return -1;
        }
        return double(clock.nsecsElapsed()) / 1e6;
    }
};

struct Watched {
    qint64 pid = 0;
    QRect area; // where the cover goes: the middle of its client area
    std::map<QString, ThreadCounts> start;
    int threadsEnded = 0; // within the sample: what they did in it is not counted
    double wakeups = 0;
    double cpuPercent = 0;
    std::vector<double> repaintMs;
    int lost = 0;

    bool find(const QString& title) {
        const quint64 window = WaitForWindow(pid, title);
        if (window == 0)
            return false;
        const QRect client = ClientArea(window);
        area = QRect(client.center() - QPoint(kCoverSide / 2, kCoverSide / 2),
                     QSize(kCoverSide, kCoverSide));
        return true;
    }
    void startSample() { start = CountsByThread(pid); }
    // Over the threads alive at the end, from the start (or from their own start): a thread that
    // ends in the sample (an idle pool thread expiring) would otherwise take its whole count away.
    void endSample(double seconds) {
        const std::map<QString, ThreadCounts> end = CountsByThread(pid);
        qint64 switches = 0, cpuNs = 0;
        for (const auto& [task, counts] : end) {
            const auto before = start.find(task);
            const ThreadCounts from = before == start.end() ? ThreadCounts() : before->second;
            switches += counts.switches - from.switches;
            cpuNs += counts.cpuNs - from.cpuNs;
        }
        for (const auto& [task, counts] : start)
            threadsEnded += end.count(task) ? 0 : 1;
        wakeups = double(switches) / seconds;
        cpuPercent = 100 * double(cpuNs) / 1e9 / seconds;
    }
};

// A child process killed when the benchmark is done with it.
class Child : public QProcess {
public:
    ~Child() override {
        if (state() != QProcess::NotRunning) {
            kill();
            waitForFinished(kToolTimeoutMs);
        }
    }
    bool start(const QString& program, const QStringList& args) {
        setProcessChannelMode(QProcess::ForwardedChannels);
        QProcess::start(program, args);
        return waitForStarted(kToolTimeoutMs);
    }
};

QString Ratio(double value, double base) {
    return base > 0 ? QStringLiteral("%1x").arg(value / base, 0, 'f', 1) : QStringLiteral("-");
}

void Row(const QString& label, double tickwin, double bare, const QString& unit, int decimals) {
    std::printf("  %-34s %10.*f %-4s bare %10.*f %-4s ratio %s\n", qPrintable(label), decimals,
                tickwin, qPrintable(unit), decimals, bare, qPrintable(unit),
                qPrintable(Ratio(tickwin, bare)));
    std::fflush(stdout);
}

int Run(const bench::Environment& env, const QStringList& arguments) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr,
                     "bench_display needs an X server: run it under tests/desktop/on-xvfb\n");
        return 2;
    }
    // The programs measured: the build's unless the environment names others (an earlier build's
    // tickwin, to compare).
    if (qEnvironmentVariableIsEmpty("TICKWIN_BIN"))
        qputenv("TICKWIN_BIN", TICKWIN_BENCH_APP);
    if (qEnvironmentVariableIsEmpty("TICKWIN_BARE_WINDOW"))
        qputenv("TICKWIN_BARE_WINDOW", TICKWIN_BENCH_BARE);
    const int rounds = bench::Rounds(arguments, 15, 40);
    const int sampleSeconds = bench::IntOption(arguments, QStringLiteral("--seconds"),
                                               bench::QuickMode(arguments) ? 10 : 30);
    const auto sim = env.startSim({QStringLiteral("--frozen")});
    if (!sim)
        return 1;
    QList<common::SettingWrite> codes;
    for (int n = 1; n <= bench::kCodes.size(); ++n)
        codes << common::Entry(common::keys::Meigara, bench::kCodes[n - 1], QString::number(n));
    // --rise-fall N: the list's rise and fall coloured (1, 2) or not (0, the design).
    const int riseFall = bench::IntOption(arguments, QStringLiteral("--rise-fall"), 0);
    codes << common::Entry(common::keys::RiseFallColours, QString::number(riseFall));
    common::WriteSettings(codes, env.settingsFolder());

    Child tickwinProcess;
    Child bareProcess;
    if (!tickwinProcess.start(qEnvironmentVariable("TICKWIN_BIN"), {}) ||
        !bareProcess.start(qEnvironmentVariable("TICKWIN_BARE_WINDOW"),
                           {QStringLiteral("900"), QStringLiteral("700")})) {
        std::fprintf(stderr, "tickwin or the bare window did not start\n");
        return 1;
    }
    Watched tickwin;
    tickwin.pid = tickwinProcess.processId();
    Watched bare;
    bare.pid = bareProcess.processId();

    const quint64 main = WaitForWindow(tickwin.pid, kMainTitle);
    if (main == 0 || !bare.find(kBareTitle)) {
        std::fprintf(stderr, "the main window or the bare window did not appear\n");
        return 1;
    }
    const QRect mainClient = ClientArea(main);
    Click(mainClient.topLeft() + common::ToPixels({2460, 2970, 1455, 495}).center()); // Run
    // The pointer away from every window, so no tooltip shows.
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                        QStringLiteral("1270"), QStringLiteral("1010")});
    const int firstPasses = 1 + int(bench::kCodes.size());
    if (!tickwin.find(kSubTitle) ||
        !WaitUntil([&] { return sim->requestCount(kQuoteAnswers) >= firstPasses; }, 120000)) {
        std::fprintf(stderr, "the first passes did not end\n");
        return 1;
    }
    bench::Idle(3000); // the one-second pause after the last quote, and the last row's paint

    QElapsedTimer wall;
    wall.start();
    tickwin.startSample();
    bare.startSample();
    bench::Idle(sampleSeconds * 1000);
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    tickwin.endSample(seconds);
    bare.endSample(seconds);

    Cover cover;
    for (int round = 0; round < rounds; ++round) {
        for (Watched* watched : {&tickwin, &bare}) {
            const double ms = cover.uncover(watched->area);
            if (ms < 0)
                ++watched->lost;
            else
                watched->repaintMs.push_back(ms);
        }
    }
    const bool valid = sim->requestCount(kQuoteAnswers) == firstPasses;

    bench::Heading(QStringLiteral("7. Between passes on a display server (Xvfb, openbox)"));
    bench::Note(
        QStringLiteral("tickwin %1, 8 codes, %2 120, %5 %6; %3 s sampled, %4 uncoverings each")
            .arg(qEnvironmentVariable("TICKWIN_BIN"), common::keys::SleepTime.name())
            .arg(sampleSeconds)
            .arg(rounds)
            .arg(common::keys::RiseFallColours.name())
            .arg(riseFall));
    Row(QStringLiteral("wake-ups a second"), tickwin.wakeups, bare.wakeups, QStringLiteral("/s"),
        2);
    Row(QStringLiteral("processor (share of one core)"), tickwin.cpuPercent, bare.cpuPercent,
        QStringLiteral("%"), 3);
    Row(QStringLiteral("repaint after uncovering, median"), bench::Median(tickwin.repaintMs),
        bench::Median(bare.repaintMs), QStringLiteral("ms"), 2);
    Row(QStringLiteral("repaint after uncovering, 95th pct"), Percentile(tickwin.repaintMs, 0.95),
        Percentile(bare.repaintMs, 0.95), QStringLiteral("ms"), 2);
    if (tickwin.threadsEnded + bare.threadsEnded > 0)
        bench::Note(QStringLiteral("threads that ended while sampled: tickwin %1, bare %2")
                        .arg(tickwin.threadsEnded)
                        .arg(bare.threadsEnded));
    if (tickwin.lost + bare.lost > 0)
        bench::Note(QStringLiteral("uncoverings not measured: tickwin %1, bare %2")
                        .arg(tickwin.lost)
                        .arg(bare.lost));
    if (!valid)
        bench::Note(QStringLiteral("a request came while measuring: not valid"));
    bench::Verdict(QStringLiteral("at most %1 wake-ups a second").arg(kWakeupLimit),
                   valid && tickwin.wakeups <= kWakeupLimit);
    bench::Verdict(
        QStringLiteral("repaint median within %1x the bare window's").arg(kRepaintRatioLimit),
        valid && tickwin.lost == 0 &&
            bench::Median(tickwin.repaintMs) <= kRepaintRatioLimit * bench::Median(bare.repaintMs));
    bench::Verdict(QStringLiteral("repaint 95th percentile under %1 ms").arg(kRepaintP95LimitMs),
                   valid && tickwin.lost == 0 &&
                       Percentile(tickwin.repaintMs, 0.95) < kRepaintP95LimitMs);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return bench::Main(argc, argv, Run);
}
