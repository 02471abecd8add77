#pragma once
// MainForm: login data, the eight stock codes and the translucency options of a run, and the
// buttons that start a run, open the settings and end the program.

#include "common/code_boxes.h"
#include "windows/form_window.h"

#include <array>
#include <functional>

class QCheckBox;
class QContextMenuEvent;
class QLineEdit;
class QPushButton;

namespace tickwin::windows {

class StartupMenu;

class MainForm : public FormWindow {
    Q_OBJECT
public:
    // Builds the window and runs its load once.
    MainForm();

    // The single-instance guard closed the window during its load: it is not to be shown.
    bool isUnloaded() const { return m_unloaded; }

    // What a click on Run_Start runs (the monitor cycle).
    void setRunCommand(std::function<void()> command) { m_runCommand = std::move(command); }
    // A click on Run_Start, for a start with --run.
    void clickRun();

    // What a Run takes from the window, as typed.
    common::CodeTexts codeTexts() const;
    QString loginId() const;
    QString password() const;
    int translucencyCheck() const; // Main_Check: 0, 1 or 2 (grey)
    QString translucencyText() const;
    // A code the Run refused: the focus goes to its box.
    void focusCodeBox(int n);

    // While a Run goes on the window is locked: Run_Start, FormSetting and Main_Exit off, the
    // first two in the lock colour. Unlocked, all three are on again in their designed colours.
    void setRunning(bool running);

    // The controls, filled by the builder from the window's table.
    struct Controls {
        QLineEdit* id = nullptr;
        QLineEdit* pass = nullptr;
        QWidget* idPanel = nullptr;
        QWidget* idCaption = nullptr;
        QWidget* passPanel = nullptr;
        QWidget* passCaption = nullptr;
        // Box n at index n - 1, with the panel it stands on and its caption.
        std::array<QLineEdit*, common::kCodeBoxes> codes{};
        std::array<QWidget*, common::kCodeBoxes> codePanels{};
        std::array<QWidget*, common::kCodeBoxes> codeCaptions{};
        QCheckBox* check = nullptr;
        QLineEdit* toumeiRitu = nullptr;
        QPushButton* setting = nullptr;
        QPushButton* run = nullptr;
        QPushButton* exit = nullptr;
    };

protected:
    // The menu of keeping the login and starting with the desktop.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void load();
    void showSettingForm();

    Controls m_c;
    common::ControlSet m_tabOrder;
    bool m_unloaded = false;
    std::function<void()> m_runCommand;
    StartupMenu* m_startupMenu = nullptr;
};

} // namespace tickwin::windows
