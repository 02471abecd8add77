// Fetch overhead: FetchQuote for eight codes against the simulated broker on loopback, beside a
// bare baseline that makes the same two requests per code through the same network manager and
// reads the bodies without parsing them. The rounds alternate (and swap their order each time)
// so that the machine's noise falls on both alike.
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

constexpr double kLimit = 1.15;

// What one code asks of the gateway: the quote request page, then its form's submission.
struct Requests {
    QUrl page;
    browser::FormSubmission submission;
};

QByteArray Body(QNetworkReply* reply, QByteArray* contentType = nullptr) {
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const QByteArray body = reply->readAll();
    if (contentType)
        *contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    delete reply;
    return body;
}

QByteArray Get(const QUrl& url, QByteArray* contentType = nullptr) {
    return Body(browser::NetworkManager().get(browser::PageRequest(url)), contentType);
}

QByteArray Post(const browser::FormSubmission& submission) {
    QNetworkRequest request = browser::PageRequest(submission.url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, submission.contentType);
    return Body(browser::NetworkManager().post(request, submission.body));
}

// The form body each code's page would submit, found once before anything is timed.
std::optional<Requests> Plan(const QString& host, const QString& code) {
    Requests requests;
    requests.page = broker::QuotePageAddress(host, code);
    QByteArray type;
    const QByteArray page = Get(requests.page, &type);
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
        bytes += Get(requests.page).size();
        bytes += Post(requests.submission).size();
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

struct Sample {
    double wallMs = 0;
    double cpuMs = 0;
};

template <typename F> Sample Measure(F&& round) {
    const double cpu = bench::CpuSeconds();
    QElapsedTimer timer;
    timer.start();
    round();
    return {double(timer.nsecsElapsed()) / 1e6, (bench::CpuSeconds() - cpu) * 1e3};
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

    std::vector<double> fetchWall, baseWall, fetchCpu, baseCpu;
    bool allNamed = true;
    for (int r = 0; r < rounds; ++r) {
        auto fetch = [&] {
            const Sample s = Measure([&] { allNamed = FetchRound() && allNamed; });
            fetchWall.push_back(s.wallMs);
            fetchCpu.push_back(s.cpuMs);
        };
        auto base = [&] {
            const Sample s = Measure([&] { BaselineRound(plan); });
            baseWall.push_back(s.wallMs);
            baseCpu.push_back(s.cpuMs);
        };
        if (r % 2 == 0) {
            fetch();
            base();
        } else {
            base();
            fetch();
        }
    }

    const double fetchMedian = bench::Median(fetchWall);
    const double baseMedian = bench::Median(baseWall);
    const double ratio = fetchMedian / baseMedian;
    bench::Heading(QStringLiteral("1. Fetch overhead: 8 codes, %1 interleaved rounds").arg(rounds));
    bench::Value(QStringLiteral("FetchQuote, median of a round of 8"), fetchMedian, "ms");
    bench::Value(QStringLiteral("baseline (same requests), median round"), baseMedian, "ms");
    bench::Value(QStringLiteral("FetchQuote per code"), fetchMedian / 8, "ms");
    bench::Value(QStringLiteral("baseline per code"), baseMedian / 8, "ms");
    bench::Value(QStringLiteral("FetchQuote process CPU, median round"), bench::Median(fetchCpu),
                 "ms");
    bench::Value(QStringLiteral("baseline process CPU, median round"), bench::Median(baseCpu),
                 "ms");
    bench::Value(QStringLiteral("ratio FetchQuote / baseline"), ratio, "", 3);
    if (!allNamed)
        bench::Note(QStringLiteral("some fetch read no name or price: the figure is not valid"));
    bench::Verdict(QStringLiteral("ratio at most %1").arg(kLimit), allNamed && ratio <= kLimit);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return bench::Main(argc, argv, [](const bench::Environment& env, const QStringList& args) {
        return Run(env, bench::Rounds(args, 7, 21));
    });
}
