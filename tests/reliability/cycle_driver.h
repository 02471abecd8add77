#pragma once
// Drives the real windows offscreen through Run commands for the reliability tests: the main
// window with its codes and login texts, actions fired while the cycle processes messages (as a
// user's clicks arrive), and every message answered with OK; the quote list window's rows and
// buttons come from the test support.

#include "common/code_boxes.h"
#include "common/message_box.h"
#include "common/program_end.h"
#include "common/stop_flag.h"
#include "list_buttons.h"
#include "list_rows.h"
#include "monitor/run_command.h"
#include "monitor/sub_form.h"
#include "named_controls.h"
#include "private_runtime.h"
#include "top_level.h"
#include "when.h"
#include "windows/main_form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

namespace tickwin::testing {

using Codes = common::CodeTexts;

// Records every message box, answered with OK, and every program end, which stops a cycle under
// way so the test goes on where the program would have ended. The message boxes need
// common::InstallMessageBoxHandler() to have been called once.
class MessageRecorder {
public:
    MessageRecorder() {
        common::SetMessageBoxTestHook([this](QMessageBox& box) {
            messages << box.text();
            if (onMessage)
                onMessage();
            box.button(QMessageBox::Ok)->click();
        });
        common::SetEndProgramHandler([this] {
            ++programEnds;
            common::SetStopRequested(1);
        });
    }
    ~MessageRecorder() {
        common::SetMessageBoxTestHook({});
        common::SetEndProgramHandler({});
    }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    QStringList messages;
    int programEnds = 0;
    std::function<void()> onMessage; // runs while a message box is up, before OK
};

// The main window as the program loads it from the settings folder of this moment, its
// Run_Start bound to the Run command.
class CycleDriver : public MessageRecorder {
public:
    explicit CycleDriver(int watchdogMs = 120'000) : m_watchdogMs(watchdogMs) {
        m_main = std::make_unique<windows::MainForm>();
        m_main->setRunCommand([this] { monitor::RunCommand(*m_main); });
    }
    ~CycleDriver() { m_main.reset(); }

    windows::MainForm& main() { return *m_main; }

    void setCodes(const Codes& codes) {
        for (int n = 1; n <= common::kCodeBoxes; ++n)
            testing::CodeBox(m_main.get(), n)->setText(codes[size_t(n - 1)]);
    }
    void setLogin(const QString& id, const QString& password) {
        testing::Child<QLineEdit>(m_main.get(), "Main_ID_txt")->setText(id);
        testing::Child<QLineEdit>(m_main.get(), "Main_Pass_txt")->setText(password);
    }

    // Clicks Run_Start and returns when the Run command has. A cycle still running after the
    // watchdog's time is stopped, and watchdogFired tells so.
    void run() {
        m_main->show();
        QElapsedTimer started;
        started.start();
        When watchdog([&] { return started.elapsed() > m_watchdogMs; },
                      [this] {
                          watchdogFired = true;
                          common::SetStopRequested(1);
                      });
        QTest::mouseClick(testing::Child<QPushButton>(m_main.get(), "Run_Start"), Qt::LeftButton);
    }

    bool watchdogFired = false;

private:
    int m_watchdogMs;
    std::unique_ptr<windows::MainForm> m_main;
};

} // namespace tickwin::testing
