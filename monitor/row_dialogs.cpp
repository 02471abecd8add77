#include "monitor/row_dialogs.h"

#include <QDialog>

namespace tickwin::monitor {

QDialog* RowDialogs::open(const QString& kind, const common::StockCode& code,
                          const std::function<QDialog*()>& make) {
    QPointer<QDialog>& slot = m_open[{kind, code}];
    // A closed one may still wait for its deletion: hidden, it counts as gone.
    if (!slot || !slot->isVisible()) {
        slot = make();
        slot->show();
    }
    slot->raise();
    slot->activateWindow();
    return slot;
}

} // namespace tickwin::monitor
