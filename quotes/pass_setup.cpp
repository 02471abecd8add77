/*
 * Builds the interval, read context and callbacks of a pass from the settings folder and the
 * caller's overrides. Settings are opened anew on each callback, so an edited file counts while
 * passes run.
 */
#include "quotes/pass_setup.h"

#include "common/setting_keys.h"
#include "common/setting_reader.h"
#include "market/quiet_nights.h"

#include <memory>

namespace tickwin::quotes {

qint32 PassInterval(const QString& folder, const PassChoices& choices) {
    return choices.interval ? *choices.interval
                            : common::Settings(folder).wholeSeconds(common::keys::SleepTime);
}

broker::BrokerContext ReadContext(const QString& folder, const common::Clock& clock,
                                  const PassChoices& choices) {
    return {folder, PassInterval(folder, choices), clock};
}

void SetUpPasses(PassSteps& steps, const QString& folder, const common::Clock& clock,
                 const PassChoices& choices, const std::function<void(const QString& note)>& note) {
    steps.clock = clock;
    // Folder and choices are captured by value, since steps keeps the callbacks after the
    // references of this call may have ended.
    steps.interval = [folder, choices] { return PassInterval(folder, choices); };
    // Told until quiet nights have had a calendar once.
    auto noted = std::make_shared<bool>(false);
    // Copies of a std::function copy its captures, so the flag sits behind a shared pointer that
    // all copies see.
    steps.quiet = [folder, choices, note, noted] {
        QStringList notes;
        // Once a calendar has come, a null pointer is passed, notes stays empty and the loop below
        // tells nothing.
        std::optional<market::Calendar> calendar = market::QuietNightsCalendar(
            common::Settings(folder), choices.quietNights, *noted ? nullptr : &notes);
        for (const QString& line : notes)
            note(line);
        *noted = *noted || calendar.has_value();
        return calendar;
    };
}

} // namespace tickwin::quotes
