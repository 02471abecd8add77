#pragma once
// The Run command: the click on Run_Start that checks and saves the main window's inputs and
// then runs the monitor cycle (fetch every filled code, show it, wait, repeat) inside itself
// until Back or Exit on the quote list window stops it.

#include <QString>

namespace tickwin::windows {
class MainForm;
}

namespace tickwin::monitor {

// Shown when Back or Exit stops the cycle.
inline const QString kClosingMessage =
    QStringLiteral(u"しばらくお待ちください。起動されているプログラムを終了しています。");

// Returns when a check fails, or when the cycle has stopped and the main window is back.
void RunCommand(windows::MainForm& mainForm);

} // namespace tickwin::monitor
