#pragma once
// "保有設定…": the shares and average cost of one code, read from and written to
// HOLDING / <code>. Not modal, so the monitor cycle goes on while it is open.

#include "holdings/holding.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tickwin::holdings {

inline const QString kHoldingMenuCaption = QStringLiteral(u"保有設定…");

class HoldingDialog : public QDialog {
    Q_OBJECT
public:
    HoldingDialog(const QString& code, QWidget* parent = nullptr);

    struct Controls {
        QLineEdit* shares = nullptr;
        QLineEdit* cost = nullptr;
        QPushButton* ok = nullptr;
        QPushButton* cancel = nullptr;
        QPushButton* remove = nullptr;
    };

private:
    void save();
    void remove();

    QString m_code;
    Controls m_c;
};

// The message for an entry the dialog refuses; empty for none.
QString HoldingFaultMessage(HoldingFault fault);

} // namespace tickwin::holdings
