#pragma once
// The quote list's four colours as Qt colours, for the list window and for the windows that show
// its rows in its colours (the holdings window).

#include <QColor>

namespace tickwin::common {

struct ListColours {
    QColor back;     // the window (BackColor)
    QColor nameBack; // the name labels (NLabelColor)
    QColor dataBack; // price, change and volume labels (GLabelColor)
    QColor text;     // the text of all four (FontColor)
};

// The process-wide colour settings of the moment (the settings dialog changes them before it
// writes them); a text that is no colour gives the first start's.
ListColours CurrentListColours();

} // namespace tickwin::common
