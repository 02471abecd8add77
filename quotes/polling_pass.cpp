#include "quotes/polling_pass.h"

#include "common/clock.h"
#include "common/stop_flag.h"
#include "market/quiet_nights.h"

#include <QCoreApplication>

namespace tickwin::quotes {

namespace {
constexpr qint32 kPauseAfterQuote = 1;

void WaitForNextPass(const PassSteps& steps, const QDateTime& passStart) {
    const qint32 interval = steps.interval();
    if (!steps.quiet) {
        steps.wait(interval);
        return;
    }
    bool rested = false;
    while (common::StopRequested == 0) {
        const std::optional<qint32> rest =
            market::QuietWait(*steps.quiet, common::Now(), passStart, interval);
        if (!rest) {
            // In a session the passes keep their designed rhythm; after a rest the opening
            // is read at once.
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
    const QDateTime passStart = common::Now();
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
