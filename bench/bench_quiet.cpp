// Quiet nights over a week: the monitor cycle's passes (quotes/polling_pass.h, eight codes, the
// default refresh interval of 120 seconds) from Monday 9:00 to the next Monday 9:00 in Japan,
// driven by the program's clock (each wait moves it on), with QuietOutsideHours 0 (the baseline:
// day and night) and 1. A read costs two requests, the quote page and its form's answer; the
// reads themselves take no time here, so the counts are those of a broker that answers at once.
#include "bench_support.h"
#include "common/clock.h"
#include "common/stop_flag.h"
#include "market/calendar.h"
#include "quotes/polling_pass.h"

#include <QCoreApplication>
#include <cstdio>

using namespace tickwin;

namespace {

constexpr int kRequestsPerRead = 2;
constexpr qint32 kInterval = 120;
// Monday 14 December 2026, a week without holidays.
const QDate kMonday(2026, 12, 14);

struct Week {
    long reads = 0;
    long nightReads = 0; // outside the sessions
};

Week RunWeek(bool quiet) {
    const market::Calendar calendar;
    const QDateTime start(kMonday, QTime(9, 0), market::JapanZone());
    const QDateTime end = start.addDays(7);
    common::SetClock(start);
    common::SetStopRequested(0);
    Week week;
    quotes::PassSteps steps;
    steps.clock = common::ProgramClock();
    steps.quote = [&](int) {
        ++week.reads;
        week.nightReads += calendar.isOpen(common::Now()) ? 0 : 1;
    };
    steps.wait = [&](qint32 seconds) {
        common::AdvanceClock(qint64(qMax(seconds, 0)) * 1000);
        if (common::Now() >= end)
            common::SetStopRequested(1);
    };
    steps.interval = [] { return kInterval; };
    if (quiet)
        steps.quiet = [&] { return std::optional(calendar); };
    while (common::StopRequested != 1)
        quotes::PollingPass(bench::kCodes, steps);
    common::ReleaseClock();
    common::SetStopRequested(0);
    return week;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Week always = RunWeek(false);
    const Week quiet = RunWeek(true);
    std::printf("\n== quiet nights: a simulated week (Mon 9:00 to Mon 9:00 JST), 8 codes, "
                "interval %d s ==\n",
                kInterval);
    std::printf("QuietOutsideHours 0 (baseline): %ld requests (%ld reads, %ld outside the "
                "sessions)\n",
                always.reads * kRequestsPerRead, always.reads, always.nightReads);
    std::printf("QuietOutsideHours 1:            %ld requests (%ld reads, %ld outside the "
                "sessions)\n",
                quiet.reads * kRequestsPerRead, quiet.reads, quiet.nightReads);
    std::printf("ratio 0 / 1: %.2f\n", double(always.reads) / double(quiet.reads));
    return 0;
}
