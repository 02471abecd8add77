/*
 * Sets the Run command before the window shows; the command holds mainForm by reference, and the
 * queued click dies with it.
 */
#include "monitor/program_start.h"

#include "monitor/run_command.h"
#include "windows/main_form.h"

#include <QTimer>

namespace tickwin::monitor {

void StartMainWindow(windows::MainForm& mainForm, bool run) {
    mainForm.setRunCommand([&mainForm] { RunCommand(mainForm); });
    mainForm.show();
    if (run)
        QTimer::singleShot(0, &mainForm, &windows::MainForm::clickRun);
}

} // namespace tickwin::monitor
