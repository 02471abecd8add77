// tickwin: loads the main window and hands control to the event loop; with --run it then runs as
// a click on Run would.

#include "common/app_setup.h"
#include "common/message_box.h"
#include "common/no_core_dumps.h"
#include "common/platform_choice.h"
#include "monitor/program_start.h"
#include "startup/start_options.h"
#include "windows/main_form.h"

#include <QApplication>

#include <cstdio>

namespace {

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void Print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

} // namespace

int main(int argc, char** argv) {
    // A core dump could hold the broker password typed into the main window.
    tickwin::common::DisableCoreDumps();

    // --help and --version answer without a display (the manual page is made from them).
    const tickwin::startup::StartOptions early =
        tickwin::startup::ReadStartOptions(ArgumentsOf(argc, argv));
    if (early.problem.isEmpty() && early.help) {
        Print(stdout, tickwin::startup::StartHelpText());
        return 0;
    }
    if (early.problem.isEmpty() && early.version) {
        Print(stdout, QStringLiteral("tickwin " TICKWIN_VERSION "\n"));
        return 0;
    }

    tickwin::common::ApplyPlatformChoice();
    tickwin::common::SetDesktopIdentity();
    QApplication app(argc, argv);
    // Qt has taken its own options (-platform and the like) by now.
    const tickwin::startup::StartOptions options =
        tickwin::startup::ReadStartOptions(QCoreApplication::arguments());
    if (!options.problem.isEmpty()) {
        Print(stderr, QStringLiteral("tickwin: %1\n").arg(options.problem) +
                          tickwin::startup::StartHelpText());
        return 2;
    }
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
    tickwin::monitor::StartMainWindow(mainForm, options.run);
    return app.exec();
}
