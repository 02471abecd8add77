#pragma once
// One pass of the monitor cycle: every filled code in order with a one-second pause after each,
// then the refresh interval. Shared by the Run command and tickwin-cli watch.

#include "common/clock.h"
#include "market/calendar.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tickwin::quotes {

struct PassSteps {
    // What the pass and its rests read the time by.
    std::optional<common::Clock> clock;
    std::function<void(int n)> quote;         // fetch and show code n (1-based)
    std::function<void(int n)> afterPause;    // optional: what follows the pause after code n
    std::function<void(qint32 seconds)> wait; // returns early once StopRequested is 1
    std::function<qint32()> interval;         // read after the pass
    // Asked after the pass and again at each look of a rest: the calendar of quiet nights, or
    // none when they are off. With one, outside its sessions and once the pass after a close
    // has run, the wait lasts until the next opening, in waits of at most the interval; once
    // it gives none, the rest ends. Without it, or while it gives none: the interval, day and
    // night.
    std::function<std::optional<market::Calendar>()> quiet;
};

// Skips empty codes, and every code once StopRequested is 1; processes pending messages once at
// the end of the pass, then waits the interval (or with quiet nights, until a pass is due) unless a
// stop was asked for. Every wait goes through steps.wait and the time through steps.clock, so a
// test moves the clock in its wait instead of sleeping.
void PollingPass(const QStringList& codes, const PassSteps& steps);

} // namespace tickwin::quotes
