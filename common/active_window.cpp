/*
 * Reads and requests window focus through Qt; a handle turns null when its window is destroyed,
 * and activating it then does nothing.
 */
#include "common/active_window.h"

#include <QGuiApplication>

namespace tickwin::common {

WindowHandle GetActiveWindowHandle() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return {};
    return QGuiApplication::focusWindow();
}

void ActivateWindow(const WindowHandle& window) {
    if (window)
        window->requestActivate();
}

} // namespace tickwin::common
