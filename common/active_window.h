#pragma once
// Saving and restoring the active window around windows the program opens in between.

#include <QPointer>
#include <QWindow>

namespace tickwin::common {

using WindowHandle = QPointer<QWindow>;

// The window that is active now (null when none of ours is).
WindowHandle GetActiveWindowHandle();
// Makes the window active again and gives it the focus; a null handle does nothing.
void ActivateWindow(const WindowHandle& window);

} // namespace tickwin::common
