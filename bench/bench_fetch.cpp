// Fetch overhead: FetchQuote for eight codes against the simulated broker on loopback, beside a
// bare baseline that makes the same two requests per code through the same network manager and
// reads the bodies without parsing them. The headline is this process's own CPU time, which the
// simulator's work on the same cores does not enter; the wall time, which it does, comes beside
// it, and the simulator's CPU apart. The rounds alternate (and swap their order each time) so
// that the machine's noise falls on both alike.
#include "bench_support.h"
#include "broker/browser_session.h"
#include "broker/gateway.h"
#include "broker/quote_reader.h"
#include "broker_sim_process.h"
#include "browser/charset.h"
#include "browser/document.h"
#include "browser/form_submission.h"
#include "browser/network.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace tickwin;

namespace {

constexpr double kCpuLimit = 2.0;
constexpr double kCpuMoonshot = 1.5;
constexpr double kWallLimit = 1.15;

// What one code asks of the gateway: the quote request page, then its form's submission.
struct Requests {
    QUrl page;
    browser::FormSubmission submission;
};

// The form body each code's page would submit, found once before anything is timed.
std::optional<Requests> Plan(const QString& host, const QString& code) {
    Requests requests;
    requests.page = broker::QuotePageAddress(host, code);
    QByteArray type;
    const QByteArray page = bench::Get(requests.page, &type);
    const auto document =
        browser::Document::Parse(page, browser::CharsetFromContentType(type), requests.page);
    const browser::Form* form = document->Forms(1);
    const auto submission = form ? browser::BuildSubmission(*form) : std::nullopt;
    if (!submission || submission->method != "POST")
        return std::nullopt;
    requests.submission = *submission;
    return requests;
}

qint64 BaselineRound(const std::vector<Requests>& plan) {
    qint64 bytes = 0;
    for (const Requests& requests : plan) {
        bytes += bench::Get(requests.page).size();
        bytes += bench::Post(requests.submission).size();
    }
    return bytes;
}

bool FetchRound() {
    bool named = true;
    broker::QuoteRecord record;
    QString loginStatus;
    for (const QString& code : bench::kCodes) {
        broker::FetchQuote(code, record, loginStatus);
        named = named && !record.Name.isEmpty() && !record.Price.isEmpty();
    }
    return named;
}

struct Samples {
    std::vector<double> wallMs;
    std::vector<double> cpuMs;    // of this process, the client
    std::vector<double> simCpuMs; // of the simulator
};

template <typename F> void Measure(qint64 simPid, Samples& samples, F&& round) {
    const double sim = bench::ProcessCpuSeconds(simPid);
    const double cpu = bench::CpuSeconds();
    QElapsedTimer timer;
    timer.start();
    round();
    samples.wallMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    samples.cpuMs.push_back((bench::CpuSeconds() - cpu) * 1e3);
    samples.simCpuMs.push_back((bench::ProcessCpuSeconds(simPid) - sim) * 1e3);
}

int Run(const bench::Environment& env, int rounds) {
    const auto sim = env.startSim({QStringLiteral("--frozen")});
    if (!sim)
        return 1;
    broker::PrepareGateway(); // trust the simulator's authority for the baseline too

    std::vector<Requests> plan;
    for (const QString& code : bench::kCodes) {
        const std::optional<Requests> requests = Plan(sim->host(), code);
        if (!requests) {
            std::fprintf(stderr, "no quote form for %s\n", qPrintable(code));
            return 1;
        }
        plan.push_back(*requests);
    }
    // Warm both paths: connections, TLS sessions, the parser's first allocations.
    if (!FetchRound() || BaselineRound(plan) == 0) {
        std::fprintf(stderr, "the warm-up round read no quote\n");
        return 1;
    }

    Samples fetch, base;
    bool allNamed = true;
    const qint64 simPid = sim->processId();
    for (int r = 0; r < rounds; ++r) {
        const auto fetchRound = [&] {
            Measure(simPid, fetch, [&] { allNamed = FetchRound() && allNamed; });
        };
        const auto baseRound = [&] { Measure(simPid, base, [&] { BaselineRound(plan); }); };
        if (r % 2 == 0) {
            fetchRound();
            baseRound();
        } else {
            baseRound();
            fetchRound();
        }
    }

    const double fetchCpu = bench::Median(fetch.cpuMs);
    const double baseCpu = bench::Median(base.cpuMs);
    const double cpuRatio = fetchCpu / baseCpu;
    const double fetchWall = bench::Median(fetch.wallMs);
    const double baseWall = bench::Median(base.wallMs);
    const double wallRatio = fetchWall / baseWall;
    bench::Heading(QStringLiteral("1. Fetch overhead: 8 codes, %1 interleaved rounds").arg(rounds));
    bench::Value(QStringLiteral("FetchQuote: client CPU, median round"), fetchCpu, "ms");
    bench::Value(QStringLiteral("baseline (same requests): client CPU"), baseCpu, "ms");
    bench::Value(QStringLiteral("ratio of client CPU FetchQuote / baseline"), cpuRatio, "", 3);
    bench::Value(QStringLiteral("FetchQuote: wall, median round"), fetchWall, "ms");
    bench::Value(QStringLiteral("baseline: wall, median round"), baseWall, "ms");
    bench::Value(QStringLiteral("ratio of wall FetchQuote / baseline"), wallRatio, "", 3);
    bench::Value(QStringLiteral("simulator CPU during a FetchQuote round"),
                 bench::Median(fetch.simCpuMs), "ms");
    bench::Value(QStringLiteral("simulator CPU during a baseline round"),
                 bench::Median(base.simCpuMs), "ms");
    bench::Value(QStringLiteral("FetchQuote client CPU per code"), fetchCpu / 8, "ms");
    bench::Value(QStringLiteral("FetchQuote beyond its requests, per code"),
                 (fetchCpu - baseCpu) / 8, "ms");
    if (!allNamed)
        bench::Note(QStringLiteral("some fetch read no name or price: the figure is not valid"));
    bench::Verdict(QStringLiteral("client CPU ratio at most %1").arg(kCpuLimit),
                   allNamed && cpuRatio <= kCpuLimit);
    bench::Verdict(QStringLiteral("client CPU ratio at most %1 (further aim)").arg(kCpuMoonshot),
                   allNamed && cpuRatio <= kCpuMoonshot);
    bench::Verdict(QStringLiteral("wall ratio at most %1").arg(kWallLimit),
                   allNamed && wallRatio <= kWallLimit);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return bench::Main(argc, argv, [](const bench::Environment& env, const QStringList& args) {
        return Run(env, bench::Rounds(args, 7, 21));
    });
}
