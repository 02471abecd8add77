#pragma once
// One pass of the monitor cycle: every filled code in order with a one-second pause after each,
// then the refresh interval. Shared by the Run command and tickwin-cli watch.

#include <QString>
#include <QStringList>
#include <functional>

namespace tickwin::quotes {

struct PassSteps {
    std::function<void(int n)> quote;         // fetch and show code n (1-based)
    std::function<void(int n)> afterPause;    // optional: what follows the pause after code n
    std::function<void(qint32 seconds)> wait; // returns early once StopRequested is 1
    std::function<qint32()> interval;         // read after the pass
};

// Skips empty codes, and every code once StopRequested is 1; processes pending messages once at
// the end of the pass, then waits the interval unless a stop was asked for.
void PollingPass(const QStringList& codes, const PassSteps& steps);

} // namespace tickwin::quotes
