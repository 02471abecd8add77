#pragma once
// What the quote list window takes from the settings at its load, read once into one value: the
// volume column, the topmost option, the stored place, the colours of the moment and whether the
// rise and fall are coloured.

#include "common/list_colours.h"
#include "common/rise_fall_colours.h"
#include "common/twips.h"

#include <QString>

namespace tickwin::monitor {

struct ListSettings {
    bool volumeColumn = true; // ViewDekidaka
    bool topmost = true;      // FormView
    int top = 0;              // SubForm_TOP and SubForm_LEFT, twips: the whole window's corner
    int left = 0;
    common::ListColours colours;
    common::RiseFallMode riseFall = common::RiseFallMode::Off; // RiseFallColours
};

// One read of the settings file in folder; the colours are the process-wide ones of the moment.
ListSettings ReadListSettings(const QString& folder);

} // namespace tickwin::monitor
