#pragma once
// "アラート設定…": the alert limits of one code, read from and written to ALERT / <code>.
// Not modal, so the monitor cycle goes on while it is open.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tickwin::alerts {

inline const QString kAlertMenuCaption = QStringLiteral(u"アラート設定…");

class AlertDialog : public QDialog {
    Q_OBJECT
public:
    AlertDialog(const QString& code, QWidget* parent = nullptr);

private:
    void updateOk();
    void save();

    QString m_code;
    QLineEdit* m_upper = nullptr;
    QLineEdit* m_lower = nullptr;
    QLineEdit* m_move = nullptr;
    QLabel* m_stored = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace tickwin::alerts
