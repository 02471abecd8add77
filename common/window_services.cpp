#include "common/window_services.h"

#include "common/colours.h"
#include "common/event_watch.h"
#include "common/program_end.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QCoreApplication>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <cmath>

namespace tickwin::common {

namespace {

const char* const kAllowClose = "tickwin_allowClose";
const QString kCloseGuardName = QStringLiteral("tickwin_closeGuard");

// Refuses every close but the program's own.
bool GuardClose(QObject* window, QEvent* close) {
    if (window->property(kAllowClose).toBool())
        return false;
    close->ignore();
    return true;
}

// Changing the flags hides the window and may lose its place; both are put back (a place
// the window never had stays the desktop's choice).
void SetFlagsKeepingPlace(QWidget* window, Qt::WindowFlags flags) {
    const bool wasVisible = window->isVisible();
    const bool placed = window->testAttribute(Qt::WA_Moved);
    const bool sized = window->testAttribute(Qt::WA_Resized);
    // The client rectangle, not pos(): before the first show pos() is the frame's corner, which
    // would move the client area by the title bar.
    const QRect client = window->geometry();
    window->setWindowFlags(flags);
    if (placed || sized)
        window->setGeometry(client);
    if (wasVisible)
        window->show();
}

// The colour dialog keeps its custom colours in Qt's own settings file (QtProject.conf in the
// user's config folder), read when the dialog is first used and written when one is destroyed.
// That file belongs to every Qt program of the user and this program writes no file but its
// own: while a guard lives, Qt's user settings point at a place where no file can be read or
// made (a folder below a device file).
class QtSettingsNowhere {
public:
    QtSettingsNowhere() { Point(QStringLiteral("/dev/null")); }
    ~QtSettingsNowhere() {
        Point(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    QtSettingsNowhere(const QtSettingsNowhere&) = delete;
    QtSettingsNowhere& operator=(const QtSettingsNowhere&) = delete;

private:
    static void Point(const QString& folder) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    }
};

} // namespace

void MakeTopmost(QWidget* window) {
    if (window == nullptr)
        return;
    if (!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        SetFlagsKeepingPlace(window, window->windowFlags() | Qt::WindowStaysOnTopHint);
    window->show();
    window->raise();
}

int TransparencyAlpha(qint16 percent) {
    const int bounded = std::clamp<int>(percent, 0, 100);
    return static_cast<int>(std::nearbyint(bounded * 255 / 100.0));
}

void ApplyTransparency(QWidget* window, qint16 percent) {
    if (window != nullptr)
        window->setWindowOpacity(TransparencyAlpha(percent) / 255.0);
}

qint32 PickColor(QWidget* owner, qint32 initialColour) {
    Q_UNUSED(initialColour);
    const QtSettingsNowhere nowhere; // outlives the dialog, whose destructor writes
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, Qt::white);
    // On the heap and guarded: a handler run inside the dialog's loop may delete the owner, and
    // with it the dialog.
    const QPointer<QColorDialog> dialog = new QColorDialog(owner);
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    dialog->setCurrentColor(Qt::black);
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog;
    const qint32 picked = accepted ? ColourToValue(dialog->selectedColor()) : -1;
    delete dialog.data();
    return picked;
}

void RemoveCloseCommand(QWidget* window) {
    if (window == nullptr)
        return;
    if (window->windowFlags().testFlag(Qt::WindowCloseButtonHint))
        SetFlagsKeepingPlace(window, (window->windowFlags() | Qt::CustomizeWindowHint) &
                                         ~Qt::WindowCloseButtonHint);
    WatchEvent(window, kCloseGuardName, QEvent::Close, GuardClose);
}

bool CloseWindowByProgram(QWidget* window) {
    if (window == nullptr)
        return false;
    window->setProperty(kAllowClose, true);
    const bool closed = window->close();
    window->setProperty(kAllowClose, QVariant());
    return closed;
}

bool ApplySingleInstanceGuard(QWidget* window) {
    if (!AnotherInstanceRunning())
        return false;
    if (window != nullptr)
        CloseWindowByProgram(window);
    // No window of this copy is left: end as soon as the event loop runs.
    if (QCoreApplication* app = QCoreApplication::instance())
        QTimer::singleShot(0, app, &QCoreApplication::quit);
    return true;
}

} // namespace tickwin::common
