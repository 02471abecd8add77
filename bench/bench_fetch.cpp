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
#include "common/settings.h"
#include "common/stock_code.h"
#include "quotes/pass_setup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

// Under callgrind each round's instructions, all threads together, are written to a file of
// their own (see README.md); without valgrind's header, or outside valgrind, nothing happens.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TICKWIN_ZERO_INSTRUCTIONS() CALLGRIND_ZERO_STATS
#define TICKWIN_DUMP_INSTRUCTIONS(what) CALLGRIND_DUMP_STATS_AT(what)
#else
#define TICKWIN_ZERO_INSTRUCTIONS()
#define TICKWIN_DUMP_INSTRUCTIONS(what)
#endif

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
    const browser::Form* form = document->forms(1);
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
        broker::FetchQuote(
            quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}),
            *common::StockCode::FromText(code), record, loginStatus);
        named = named && !record.Name.isEmpty() && !record.Price.isEmpty();
    }
    return named;
}

struct Samples {
    std::vector<double> wallMs;
    std::vector<double> cpuMs;    // of this process, the client
    std::vector<double> simCpuMs; // of the simulator
    std::vector<double> faults;   // minor page faults of the client
};

template <typename F> void Measure(const char* what, qint64 simPid, Samples& samples, F&& round) {
    const double sim = bench::ProcessCpuSeconds(simPid);
    const qint64 faults = bench::MinorFaults();
    const double cpu = bench::CpuSeconds();
    QElapsedTimer timer;
    timer.start();
    TICKWIN_ZERO_INSTRUCTIONS();
    round();
    TICKWIN_DUMP_INSTRUCTIONS(what);
    samples.faults.push_back(double(bench::MinorFaults() - faults));
    samples.wallMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    samples.cpuMs.push_back((bench::CpuSeconds() - cpu) * 1e3);
    samples.simCpuMs.push_back((bench::ProcessCpuSeconds(simPid) - sim) * 1e3);
}

int Run(const bench::Environment& env, int rounds) {
    const auto sim = env.startSim({QStringLiteral("--frozen")});
    if (!sim)
        return 1;
    broker::PrepareGateway(
        common::GetWindowsFolder()); // trust the simulator's authority for the baseline too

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
            Measure("FetchQuote round", simPid, fetch,
                    [&] { allNamed = FetchRound() && allNamed; });
        };
        const auto baseRound = [&] {
            Measure("baseline round", simPid, base, [&] { BaselineRound(plan); });
        };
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
    bench::Value(QStringLiteral("FetchQuote: client page faults, median round"),
                 bench::Median(fetch.faults), "", 0);
    bench::Value(QStringLiteral("baseline: client page faults, median round"),
                 bench::Median(base.faults), "", 0);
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
