#pragma once
// The row features of the quote list: the one place where a tooltip section or a row menu entry
// is added (see monitor/row_interaction.h).

#include "monitor/row_interaction.h"

namespace tickwin::monitor {

// The row menu's check item for MARKET QuietOutsideHours.
inline const QString kQuietMenuCaption = QStringLiteral(u"取引時間外は取得を控える");

// In the order the tooltip shows them.
std::vector<TipSection> RowTipSections();
// In the order the menu shows them.
std::vector<MenuEntry> RowMenuEntries();

inline RowFeatures ListRowFeatures() {
    return {RowTipSections(), RowMenuEntries()};
}

} // namespace tickwin::monitor
