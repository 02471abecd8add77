#include "monitor/row_features.h"

#include "alerts/alert_dialog.h"

#include <QMenu>

namespace tickwin::monitor {
namespace {

// When the row was read and read well, why its last read failed, its last alert.
QString ReadSection(const RowContext& row) {
    return WatchedRowTipText(row.watched);
}

void AlertEntry(QMenu& menu, const RowContext& row) {
    QObject::connect(menu.addAction(alerts::kAlertMenuCaption), &QAction::triggered, row.window,
                     [window = row.window, code = row.code] {
                         (new alerts::AlertDialog(code, window))->show();
                     });
}

} // namespace

std::vector<TipSection> RowTipSections() {
    return {ReadSection};
}

std::vector<MenuEntry> RowMenuEntries() {
    return {AlertEntry};
}

} // namespace tickwin::monitor
