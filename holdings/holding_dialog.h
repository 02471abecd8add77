#pragma once
// "保有設定…": the shares and average cost of one code, read from and written to
// HOLDING / <code>. Not modal and opens no box of its own, so the monitor cycle goes on while it
// is open.

#include "common/stock_code.h"
#include "holdings/holding.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tickwin::holdings {

inline const QString kHoldingMenuCaption = QStringLiteral(u"保有設定…");

class HoldingDialog : public QDialog {
    Q_OBJECT
public:
    // Reads and writes the holding in the settings file of that folder.
    HoldingDialog(const QString& folder, const common::StockCode& code, QWidget* parent = nullptr);

    struct Controls {
        QLineEdit* shares = nullptr;
        QLineEdit* cost = nullptr;
        QLabel* reason = nullptr; // why OK is off
        QPushButton* ok = nullptr;
        QPushButton* cancel = nullptr;
        QPushButton* remove = nullptr;
    };

private:
    // Checked as the user types: OK is on only for an entry that can be stored, and the reason
    // stands in the dialog. No message box: its loop would run nested in the monitor cycle's
    // wait and hold the cycle up.
    HoldingCheck check() const;
    void updateOk();
    void save();
    void remove();

    QString m_folder;
    common::StockCode m_code;
    Controls m_c;
};

// The message for an entry the dialog refuses; empty for none.
QString HoldingFaultMessage(HoldingFault fault);

} // namespace tickwin::holdings
