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

struct Sample {
    double wallMs = 0;
    double cpuMs = 0; // of the child, user + system
    bool ok = false;
};

double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the program to its end; ok when it ended well and printed a named quote for every code.
Sample RunProcess(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const double cpu = ChildrenCpuSeconds();
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    const bool finished = process.waitForFinished(120000);
    Sample sample{double(timer.nsecsElapsed()) / 1e6, (ChildrenCpuSeconds() - cpu) * 1e3, false};
    const QByteArray output = process.readAllStandardOutput();
    int named = 0;
    for (const QByteArray& line : output.split('\n'))
        named += !QJsonDocument::fromJson(line).object().value(u"name").toString().isEmpty();
    sample.ok = finished && process.exitStatus() == QProcess::NormalExit &&
                process.exitCode() == 0 && named == bench::kCodes.size();
    if (!sample.ok)
        std::fprintf(stderr, "%s failed: %s\n%s", qPrintable(program),
                     process.readAllStandardError().constData(), output.constData());
    return sample;
}

int Run(const bench::Environment& env, int rounds) {
    const auto sim = env.startSim({QStringLiteral("--frozen")});
    if (!sim)
        return 1;
    const QString cli = qEnvironmentVariable("TICKWIN_CLI");
    const QString python = qEnvironmentVariable("TICKWIN_PEER_PYTHON", "/usr/bin/python3");
    const QString script = QDir(qEnvironmentVariable("TICKWIN_SOURCE_DIR"))
                               .filePath(QStringLiteral("bench/peer_quote.py"));
    const QStringList cliArgs = QStringList{QStringLiteral("quote")} + bench::kCodes;
    const QStringList peerArgs = QStringList{script, QStringLiteral("--host"), sim->host(),
                                             QStringLiteral("--ca"), sim->caFile()} +
                                 bench::kCodes;

    // Warm-up: files in the page cache, the simulator's first answers.
    if (!RunProcess(cli, cliArgs).ok || !RunProcess(python, peerArgs).ok)
        return 1;
    std::vector<double> cliWall, cliCpu, peerWall, peerCpu;
    bool ok = true;
    for (int r = 0; r < rounds; ++r) {
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == (r % 2 == 0)) {
                const Sample s = RunProcess(cli, cliArgs);
                cliWall.push_back(s.wallMs);
                cliCpu.push_back(s.cpuMs);
                ok = ok && s.ok;
            } else {
                const Sample s = RunProcess(python, peerArgs);
                peerWall.push_back(s.wallMs);
                peerCpu.push_back(s.cpuMs);
                ok = ok && s.ok;
            }
        }
    }
    const double ratio = bench::Median(cliWall) / bench::Median(peerWall);
    bench::Heading(
        QStringLiteral("5. A peer: 8 codes, whole process, %1 alternating runs each").arg(rounds));
    bench::Value(QStringLiteral("tickwin-cli quote: wall, median"), bench::Median(cliWall), "ms");
    bench::Value(QStringLiteral("tickwin-cli quote: CPU, median"), bench::Median(cliCpu), "ms");
    bench::Value(QStringLiteral("peer_quote.py: wall, median"), bench::Median(peerWall), "ms");
    bench::Value(QStringLiteral("peer_quote.py: CPU, median"), bench::Median(peerCpu), "ms");
    bench::Value(QStringLiteral("ratio tickwin-cli / peer (wall)"), ratio, "", 3);
    if (!ok)
        bench::Note(QStringLiteral("a run failed or missed a quote: not valid"));
    bench::Verdict(QStringLiteral("tickwin-cli faster than the peer"), ok && ratio < 1);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return bench::Main(argc, argv, [](const bench::Environment& env, const QStringList& args) {
        return Run(env, bench::Rounds(args, 3, 9));
    });
}
