#pragma once
// Window services shared by every window: topmost, translucency, colour dialog, close removal,
// the single-instance guard.

#include <QtGlobal>

class QWidget;

namespace tickwin::common {

// Keeps the window above all others and shows it without moving or resizing it.
void MakeTopmost(QWidget* window);
// Opacity from a percentage; values outside 0 to 100 are clamped.
void ApplyTransparency(QWidget* window, qint16 percent);
// alpha = round-half-even(percent x 255 / 100), percent clamped to 0..100.
int TransparencyAlpha(qint16 percent);
// The colour dialog, opened on black with 16 white custom colours; -1 when cancelled, else the
// chosen colour as 0x00BBGGRR. It always opens on black: initialColour is taken but not shown.
// It writes no file (Qt would keep the custom colours in a settings file of its own). -1 too
// when the owner went away while the dialog was open (the dialog goes with it).
qint32 PickColor(QWidget* owner, qint32 initialColour);
// The window keeps no close button and ignores every close request except those made through
// CloseWindowByProgram (a desktop's close request and a plain QWidget::close() look alike).
void RemoveCloseCommand(QWidget* window);
// Closes the window as the program; returns what QWidget::close() returns.
bool CloseWindowByProgram(QWidget* window);
// Unloads the window when another copy runs and leaves the event loop as soon as it runs, so
// the caller's load returns at once; true when the window was unloaded.
bool ApplySingleInstanceGuard(QWidget* window);

} // namespace tickwin::common
