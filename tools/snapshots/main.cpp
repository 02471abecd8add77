// Renders the program's windows to PNG files for the documentation, without a display:
//   snapshots OUTPUT_FOLDER
// The windows start from a first-start settings file in a temporary folder.

#include "common/message_box.h"
#include "common/window_services.h"
#include "tools/snapshots/shots.h"
#include "windows/main_form.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and instance lock of its own, so a running tickwin is neither seen nor touched;
    // static, so the folder outlives the lock released at exit.
    static QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(settings.path()));

    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 2 || !settings.isValid()) {
        std::fprintf(stderr, "usage: snapshots OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(args[1]);
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "snapshots: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    QApplication::setQuitOnLastWindowClosed(false);
    tickwin::common::InstallMessageBoxHandler();

    tickwin::windows::MainForm mainForm;
    mainForm.show();
    mainForm.activateWindow();
    QApplication::processEvents();

    int failures = 0;
    for (const tickwin::snapshots::Shot& shot : tickwin::snapshots::Shots()) {
        QWidget* window = shot.open(mainForm);
        QApplication::processEvents();
        const QString path = out.filePath(shot.file);
        if (window == nullptr || !window->grab().save(path)) {
            std::fprintf(stderr, "snapshots: %s not written\n", qPrintable(path));
            ++failures;
        } else {
            std::printf("%s\n", qPrintable(path));
        }
        if (window != nullptr && window != &mainForm)
            tickwin::common::CloseWindowByProgram(window);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return failures == 0 ? 0 : 1;
}
