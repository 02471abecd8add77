#include "monitor/row_dialogs.h"

#include "common/stock_code.h"

#include <QDialog>

namespace tickwin::monitor {

QDialog* RowDialogs::open(const QString& kind, const QString& code,
                          const std::function<QDialog*()>& make) {
    // 130a and 130A are one code.
    QPointer<QDialog>& slot = m_open[{kind, common::CodeKeyText(code.trimmed())}];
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
