#include "quotes/polling_pass.h"

#include "common/stop_flag.h"

#include <QCoreApplication>

namespace tickwin::quotes {

namespace {
constexpr qint32 kPauseAfterQuote = 1;
}

void PollingPass(const QStringList& codes, const PassSteps& steps) {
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
        steps.wait(steps.interval());
}

} // namespace tickwin::quotes
