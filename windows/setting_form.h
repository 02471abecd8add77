#pragma once
// SettingForm: the quote list window's colours, volume column, topmost option and the refresh
// interval. Colours change in memory at once; confirm writes everything to USER.

#include "windows/form_window.h"

#include <QPointer>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tickwin::windows {

class SettingForm : public FormWindow {
    Q_OBJECT
public:
    // Loads a fresh dialog and shows it; null when the single-instance guard unloaded it. Both
    // ways out (confirm, cancel) show mainForm again and delete the dialog; a close from outside
    // counts as cancel.
    static SettingForm* Open(QWidget* mainForm);

    struct Controls {
        // The four colour rows: background, text, name labels, value labels.
        std::array<QPushButton*, 4> colourButtons{};
        std::array<QWidget*, 4> swatches{};
        QPushButton* defaults = nullptr;
        QCheckBox* volume = nullptr;  // Deki_chk
        QCheckBox* topmost = nullptr; // view_chk
        QLineEdit* sleepTime = nullptr;
        QPushButton* ok = nullptr;
        QPushButton* cancel = nullptr;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SettingForm(QWidget* mainForm);
    bool load();
    void paintSwatches();
    void pickColour(int row);
    void restoreDefaults();
    void confirm();
    void cancel();
    void leave();

    Controls m_c;
    common::ControlSet m_tabOrder;
    QPointer<QWidget> m_mainForm;
    bool m_leaving = false; // confirm or cancel is closing the dialog
};

} // namespace tickwin::windows
