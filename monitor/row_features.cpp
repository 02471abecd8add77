#include "monitor/row_features.h"

#include "alerts/alert_dialog.h"
#include "common/clock.h"
#include "common/setting_keys.h"
#include "common/settings.h"
#include "market/calendar.h"

#include <QMenu>

namespace tickwin::monitor {
namespace {

// When the row was read and read well, with the market's state now under it (and whether the
// price is the closing one), why its last read failed, its last alert.
QString ReadSection(const RowContext& row) {
    const common::Settings settings(common::GetWindowsFolder());
    return WatchedRowTipText(row.watched, market::CalendarFromSettings(settings, nullptr),
                             common::Now());
}

void AlertEntry(QMenu& menu, const RowContext& row) {
    QObject::connect(menu.addAction(alerts::kAlertMenuCaption), &QAction::triggered, row.window,
                     [window = row.window, code = row.code] {
                         (new alerts::AlertDialog(code, window))->show();
                     });
}

// Read when the menu opens and written at once: the cycle takes it from its next pass on.
void QuietEntry(QMenu& menu, const RowContext&) {
    QAction* quiet = menu.addAction(kQuietMenuCaption);
    quiet->setObjectName(QStringLiteral("QuietOutsideHoursAction"));
    quiet->setCheckable(true);
    quiet->setChecked(
        common::Settings(common::GetWindowsFolder()).isOn(common::keys::QuietOutsideHours));
    QObject::connect(quiet, &QAction::toggled, [](bool on) {
        common::WriteSetting(common::keys::QuietOutsideHours,
                             on ? QStringLiteral("1") : QStringLiteral("0"),
                             common::GetWindowsFolder());
    });
}

} // namespace

std::vector<TipSection> RowTipSections() {
    return {ReadSection};
}

std::vector<MenuEntry> RowMenuEntries() {
    return {AlertEntry, QuietEntry};
}

} // namespace tickwin::monitor
