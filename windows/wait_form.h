#pragma once
// WaitForm: "しばらくお待ちください" above all windows while a run starts, with three dots that
// appear a second apart from the first tick of its timer on.

#include "windows/form_window.h"

#include <array>

class QTimer;

namespace tickwin::windows {

class WaitForm : public FormWindow {
    Q_OBJECT
public:
    // Loads a fresh window and shows it on top; null when the single-instance guard unloaded it.
    // Closing it deletes it.
    static WaitForm* Open();

protected:
    void closeEvent(QCloseEvent* event) override;

public:
    struct Controls {
        QWidget* caption = nullptr;
        std::array<QWidget*, 3> dots{};
    };

private:
    WaitForm();
    bool load();
    void runDots();

    Controls m_c;
    QTimer* m_timer;
    bool m_dotsStarted = false;
};

} // namespace tickwin::windows
