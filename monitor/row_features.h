#pragma once
// The row features of the quote list: the one place where a tooltip section, a row menu entry
// or a read hook is added (see monitor/row_interaction.h).

#include "common/clock.h"
#include "monitor/row_interaction.h"

namespace tickwin::monitor {

// The row menu's check item for MARKET QuietOutsideHours.
inline const QString kQuietMenuCaption = QStringLiteral(u"取引時間外は取得を控える");

// The row menu's submenu for USER RiseFallColours and its items, in the setting's order.
inline const QString kRiseFallMenuCaption = QStringLiteral(u"値動きの色");
inline const QString kRiseFallItemCaptions[] = {
    QStringLiteral(u"なし"), QStringLiteral(u"上昇赤・下落緑"), QStringLiteral(u"上昇緑・下落赤")};

class RowColours;

// Tooltip sections and menu entries in the order they are shown; a new set for each list, so
// that what a feature opens belongs to that list. What they show and set is in the settings file
// of folder; the tooltips tell the market's state at clock's time; colours: the list's rise and
// fall, which the menu switches.
RowFeatures ListRowFeatures(const QString& folder, const common::Clock& clock, RowColours* colours);

} // namespace tickwin::monitor
