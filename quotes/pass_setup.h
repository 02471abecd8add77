#pragma once
// How a pass of the monitor cycle is set up from the settings, for the Run command and tickwin-cli
// watch alike: the interval between passes, which also times a server's pause that does not say
// how long, and the quiet nights.

#include "broker/browser_session.h"
#include "common/clock.h"
#include "quotes/polling_pass.h"

#include <QString>
#include <functional>
#include <optional>

namespace tickwin::quotes {

// What the one who runs the passes sets over the settings (tickwin-cli watch's options); none:
// the settings' own.
struct PassChoices {
    std::optional<qint32> interval;  // instead of USER SleepTime
    std::optional<bool> quietNights; // instead of MARKET QuietOutsideHours
};

// The seconds between two passes as of now: the chosen interval, else SleepTime as the file holds
// it now. The one road by which the interval is read.
qint32 PassInterval(const QString& folder, const PassChoices& choices);
// What a read of this moment is given: the folder, the interval as the wait after a Retry-After
// that does not read, and the clock.
broker::BrokerContext ReadContext(const QString& folder, const common::Clock& clock,
                                  const PassChoices& choices);
// Sets steps.clock, steps.interval (read after each pass) and steps.quiet (read after each pass and
// at each look of a rest) for the passes of one Run or one watch, telling note, once, what the
// MARKET settings could not give.
void SetUpPasses(PassSteps& steps, const QString& folder, const common::Clock& clock,
                 const PassChoices& choices, const std::function<void(const QString& note)>& note);

} // namespace tickwin::quotes
