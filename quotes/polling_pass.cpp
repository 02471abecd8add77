#include "quotes/polling_pass.h"

#include "common/stop_flag.h"
#include "market/quiet_nights.h"

#include <QCoreApplication>

namespace tickwin::quotes {

namespace {
constexpr qint32 kPauseAfterQuote = 1;

void WaitForNextPass(const PassSteps& steps, const QDateTime& passStart) {
    const qint32 interval = steps.interval();
    bool rested = false;
    while (common::StopRequested == 0) {
        // Asked at every look, so quiet nights turned off or a calendar changed during a rest
        // count from the next look on.
        const std::optional<market::Calendar> calendar = steps.quiet ? steps.quiet() : std::nullopt;
        const std::optional<qint32> rest =
            calendar ? market::QuietWait(*calendar, steps.clock.value().now(), passStart, interval)
                     : std::nullopt;
        if (!rest) {
            // In a session, or without quiet nights, the passes keep their designed rhythm;
            // after a rest the next pass runs at once.
            if (!rested)
                steps.wait(interval);
            return;
        }
        // Asked again after each wait: a machine that slept or a clock that was set does not
        // oversleep the opening.
        steps.wait(*rest);
        rested = true;
    }
}

} // namespace

void PollingPass(const QStringList& codes, const PassSteps& steps) {
    const QDateTime passStart = steps.clock.value().now();
    for (int n = 1; n <= codes.size(); ++n) {
        if (codes[n - 1].isEmpty() || common::StopRequested == 1)
            continue;
        steps.quote(n);
        steps.wait(kPauseAfterQuote);
        if (steps.afterPause)
            steps.afterPause(n);
    }
    QCoreApplication::processEvents();
    if (common::StopRequested == 0)
        WaitForNextPass(steps, passStart);
}

} // namespace tickwin::quotes
