// tickwin: loads the main window and hands control to the event loop.

#include "common/app_setup.h"
#include "common/message_box.h"
#include "common/no_core_dumps.h"
#include "common/platform_choice.h"
#include "monitor/run_command.h"
#include "windows/main_form.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    // A core dump could hold the broker password typed into the main window.
    tickwin::common::DisableCoreDumps();

    tickwin::common::ApplyPlatformChoice();
    tickwin::common::SetDesktopIdentity();
    QApplication app(argc, argv);
    tickwin::common::LoadQtTranslations();
    if (!tickwin::common::WindowsCanBePlaced())
        std::fprintf(stderr, "%s\n", tickwin::common::kWaylandNote);
    // The program ends only through its exit commands; a run briefly shows no window at all
    // between the wait window and the quote list.
    QApplication::setQuitOnLastWindowClosed(false);
    tickwin::common::InstallMessageBoxHandler();

    tickwin::windows::MainForm mainForm;
    if (mainForm.isUnloaded())
        return 0;
    mainForm.setRunCommand([&mainForm] { tickwin::monitor::RunCommand(mainForm); });
    mainForm.show();
    return app.exec();
}
