// A peer: `tickwin-cli quote` for eight codes against the short Python script a user would write
// instead (bench/peer_quote.py: requests and BeautifulSoup from Debian's packages), whole process
// against whole process, against the same simulated broker. The two take turns.
#include "bench_support.h"
#include "broker_sim_process.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <sys/resource.h>

using namespace tickwin;

namespace {

// One finished run. RunProcess fills the two times even when ok stays false.
struct Sample {
    double wallMs = 0;
    double cpuMs = 0; // of the child, user + system
    bool ok = false;
};

// RUSAGE_CHILDREN counts a child only once it has ended and been waited for, and it adds up over
// the life of this process. RunProcess therefore reads it before the start and after the wait and
// takes the difference.
double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the program to its end; ok when it ended well and printed a named quote for each of the
// codes expected.
Sample RunProcess(const QString& program, const QStringList& arguments, qsizetype codes) {
    QProcess process;
    // Standard error stays apart so that a warning cannot land among the JSON lines parsed below.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const double cpu = ChildrenCpuSeconds();
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    const bool finished = process.waitForFinished(120000);
    // Both figures are taken before the output is read, so parsing it does not count. After a
    // timeout the child is not yet reaped and its CPU time is missing here; finished then keeps ok
    // false.
    Sample sample{double(timer.nsecsElapsed()) / 1e6, (ChildrenCpuSeconds() - cpu) * 1e3, false};
    const QByteArray output = process.readAllStandardOutput();
    int named = 0;
    // A line that is not a JSON object, such as the empty one after the last newline, yields an
    // empty name and adds 0.
    for (const QByteArray& line : output.split('\n'))
        named += !QJsonDocument::fromJson(line).object().value(u"name").toString().isEmpty();
    sample.ok = finished && process.exitStatus() == QProcess::NormalExit &&
                process.exitCode() == 0 && named == codes;
    if (!sample.ok)
        std::fprintf(stderr, "%s failed: %s\n%s", qPrintable(program),
                     process.readAllStandardError().constData(), output.constData());
    return sample;
}

constexpr int kFewCodes = 8;
constexpr int kManyCodes = 64;

struct Side {
    QString label;
    QString program;
    QStringList arguments;            // before the codes
    std::vector<double> wall[2] = {}; // [0]: 8 codes, [1]: 64 codes
    std::vector<double> cpu[2] = {};
};

QStringList Codes(int count) {
    QStringList codes;
    while (codes.size() < count)
        codes += bench::kCodes;
    return codes.mid(0, count);
}

// size is an index, 0 for 8 codes and 1 for 64. The times are stored even for a failed run, so the
// caller must carry the result into its verdict.
bool RunOnce(Side& side, int size) {
    const QStringList codes = Codes(size == 0 ? kFewCodes : kManyCodes);
    const Sample s = RunProcess(side.program, side.arguments + codes, codes.size());
    side.wall[size].push_back(s.wallMs);
    side.cpu[size].push_back(s.cpuMs);
    return s.ok;
}

void PrintSide(const Side& side) {
    const double wall8 = bench::Median(side.wall[0]);
    const double cpu8 = bench::Median(side.cpu[0]);
    // Dividing by the 56 extra quotes cancels the start-up cost both sizes share: 100 ms for 8
    // codes and 212 ms for 64 give 112 / 56 = 2 ms per quote.
    const double steps = kManyCodes - kFewCodes;
    bench::Value(side.label + QStringLiteral(": wall, median"), wall8, "ms");
    bench::Value(side.label + QStringLiteral(": CPU, median"), cpu8, "ms");
    bench::Value(side.label + QStringLiteral(": wall per more quote"),
                 (bench::Median(side.wall[1]) - wall8) / steps, "ms");
    bench::Value(side.label + QStringLiteral(": CPU per more quote"),
                 (bench::Median(side.cpu[1]) - cpu8) / steps, "ms");
}

int Run(const bench::Environment& env, int rounds) {
    const auto sim = env.startSim({QStringLiteral("--frozen")});
    if (!sim)
        return 1;
    const QString script = QDir(qEnvironmentVariable("TICKWIN_SOURCE_DIR"))
                               .filePath(QStringLiteral("bench/peer_quote.py"));
    Side cli{QStringLiteral("tickwin-cli quote"),
             qEnvironmentVariable("TICKWIN_CLI"),
             {QStringLiteral("quote")}};
    Side peer{
        QStringLiteral("peer_quote.py"),
        qEnvironmentVariable("TICKWIN_PEER_PYTHON", "/usr/bin/python3"),
        {script, QStringLiteral("--host"), sim->host(), QStringLiteral("--ca"), sim->caFile()}};

    // Warm-up: files in the page cache, the simulator's first answers.
    if (!RunOnce(cli, 0) || !RunOnce(peer, 0))
        return 1;
    // The warm-up ran size 0 only, so only those entries are dropped.
    for (Side* side : {&cli, &peer}) {
        side->wall[0].clear();
        side->cpu[0].clear();
    }
    bool ok = true;
    for (int r = 0; r < rounds; ++r) {
        for (int size = 0; size < 2; ++size) {
            // Even rounds start with the program and odd ones with the script, so a drift in the
            // machine's speed does not fall on one side alone.
            Side& first = r % 2 == 0 ? cli : peer;
            Side& second = r % 2 == 0 ? peer : cli;
            // RunOnce stands left of && so that it still runs after an earlier failure; otherwise
            // the medians would rest on fewer runs.
            ok = RunOnce(first, size) && ok;
            ok = RunOnce(second, size) && ok;
        }
    }
    const double ratio = bench::Median(cli.wall[0]) / bench::Median(peer.wall[0]);
    // Both slopes would be divided by the same 56 quotes, so the division is left out.
    const double cpuSlopeRatio = (bench::Median(cli.cpu[1]) - bench::Median(cli.cpu[0])) /
                                 (bench::Median(peer.cpu[1]) - bench::Median(peer.cpu[0]));
    bench::Heading(QStringLiteral("5. A peer: %1 codes, whole process, %2 alternating runs each; "
                                  "per more quote: the slope from %1 to %3 codes")
                       .arg(kFewCodes)
                       .arg(rounds)
                       .arg(kManyCodes));
    PrintSide(cli);
    PrintSide(peer);
    bench::Value(QStringLiteral("ratio tickwin-cli / peer (wall)"), ratio, "", 3);
    bench::Value(QStringLiteral("ratio per more quote (CPU)"), cpuSlopeRatio, "", 3);
    if (!ok)
        bench::Note(QStringLiteral("a run failed or missed a quote: not valid"));
    bench::Verdict(QStringLiteral("tickwin-cli faster than the peer"), ok && ratio < 1);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return bench::Main(argc, argv, [](const bench::Environment& env, const QStringList& args) {
        // Three rounds with --quick, nine without; an odd number makes each median a run that was
        // really measured.
        return Run(env, bench::Rounds(args, 3, 9));
    });
}
