#pragma once
// What the quote list window takes from the settings at its load, read once into one value: the
// volume column, the topmost option, the stored place and the colours of the moment.

#include "common/twips.h"

#include <QColor>
#include <QString>

namespace tickwin::monitor {

struct ListSettings {
    bool volumeColumn = true; // ViewDekidaka
    bool topmost = true;      // FormView
    int top = 0;              // SubForm_TOP and SubForm_LEFT, twips: the whole window's corner
    int left = 0;
    QColor back;     // the window
    QColor nameBack; // the name labels
    QColor dataBack; // price, change and volume labels
    QColor text;     // the text of all four
};

// One read of the settings file in folder; the colours are the process-wide ones (the settings
// dialog changes them before it writes them), a text that is no colour giving the first start's.
ListSettings ReadListSettings(const QString& folder);

} // namespace tickwin::monitor
