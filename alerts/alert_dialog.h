#pragma once
// "アラート設定…": the alert limits of one code, read from and written to ALERT / <code>.
// Not modal, so the monitor cycle goes on while it is open.

#include "common/stock_code.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tickwin::alerts {

inline const QString kAlertMenuCaption = QStringLiteral(u"アラート設定…");

class AlertDialog : public QDialog {
    Q_OBJECT
public:
    // Reads and writes the alert in the settings file of that folder.
    AlertDialog(const QString& folder, const common::StockCode& code, QWidget* parent = nullptr);

    struct Controls {
        QLineEdit* upper = nullptr;
        QLineEdit* lower = nullptr;
        QLineEdit* move = nullptr;
        QLabel* stored = nullptr;
        QLabel* reason = nullptr; // why OK is off
        QPushButton* ok = nullptr;
        QPushButton* cancel = nullptr;
    };

private:
    // Checked as the user types: OK is on only for limits that can be stored, and the reason
    // stands in the dialog, so no message box holds the monitor cycle up.
    void updateOk();
    void save();

    QString m_folder;
    common::StockCode m_code;
    Controls m_c;
};

} // namespace tickwin::alerts
