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

    struct Controls {
        QLineEdit* upper = nullptr;
        QLineEdit* lower = nullptr;
        QLineEdit* move = nullptr;
        QLabel* stored = nullptr;
        QPushButton* ok = nullptr;
        QPushButton* cancel = nullptr;
    };

private:
    void updateOk();
    void save();

    QString m_code;
    Controls m_c;
};

} // namespace tickwin::alerts
