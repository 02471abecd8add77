// Renders the program's windows to PNG files for the documentation:
//   snapshots OUTPUT_FOLDER            offscreen, the windows without frames
//   snapshots --screen OUTPUT_FOLDER   taken from the screen of the display it runs on, with the
//                                      window manager's frames (tests/desktop/on-xvfb runs it)
// The windows start from a first-start settings file in a temporary folder.

#include "common/message_box.h"
#include "common/window_services.h"
#include "tools/snapshots/shots.h"
#include "windows/main_form.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>
#include <cstdio>
#include <cstring>

namespace {

void ProcessEventsFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

// The window as the screen shows it, frame included; null when it never got on screen framed.
// The frame is asked of the window system each time: the widget's own copy of the frame margins
// is taken at a move and stays empty when the window manager's frame came after the last move.
QPixmap FromScreen(QWidget* window) {
    const bool titled = window->windowFlags().testFlag(Qt::WindowTitleHint);
    QElapsedTimer clock;
    clock.start();
    const auto framed = [&] {
        const QWindow* handle = window->windowHandle();
        return handle != nullptr && handle->isExposed() &&
               (!titled || !handle->frameMargins().isNull());
    };
    while (!framed()) {
        if (clock.elapsed() > 20000) {
            const QWindow* handle = window->windowHandle();
            const QRect frame = handle != nullptr ? handle->frameGeometry() : QRect();
            std::fprintf(
                stderr,
                "snapshots: %s not framed: exposed %d, geometry %d,%d %dx%d, frame %d,%d %dx%d\n",
                window->metaObject()->className(), handle != nullptr && handle->isExposed(),
                window->x(), window->y(), window->width(), window->height(), frame.x(), frame.y(),
                frame.width(), frame.height());
            return {};
        }
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    // The window manager paints its frame in its own time once it has put it there.
    ProcessEventsFor(300);
    window->repaint();
    QApplication::processEvents();
    const QRect frame = window->windowHandle()->frameGeometry();
    return window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
}

} // namespace

int main(int argc, char** argv) {
    const bool fromScreen = argc > 1 && std::strcmp(argv[1], "--screen") == 0;
    if (!fromScreen)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and instance lock of its own, so a running tickwin is neither seen nor touched;
    // static, so the folder outlives the lock released at exit.
    static QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(settings.path()));

    QApplication app(argc, argv);
    QStringList args = QApplication::arguments();
    if (fromScreen)
        args.removeAt(1);
    if (args.size() != 2 || !settings.isValid()) {
        std::fprintf(stderr, "usage: snapshots [--screen] OUTPUT_FOLDER\n");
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
        const QPixmap picture =
            window == nullptr ? QPixmap() : (fromScreen ? FromScreen(window) : window->grab());
        if (picture.isNull() || !picture.save(path)) {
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
