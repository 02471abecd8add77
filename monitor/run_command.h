#pragma once
// The Run command: the click on Run_Start that checks and saves the main window's inputs and
// then runs the monitor cycle (fetch every filled code, show it, wait, repeat) inside itself
// until Back or Exit on the quote list window stops it.

#include <QString>
#include <functional>

namespace tickwin::windows {
class MainForm;
}

namespace tickwin::monitor {

// Shown when Back or Exit stops the cycle.
inline const QString kClosingMessage =
    QStringLiteral(u"しばらくお待ちください。起動されているプログラムを終了しています。");

// Returns when a check fails, or when the cycle has stopped and the main window is back.
void RunCommand(windows::MainForm& mainForm);

// The cycle's waits (the pause after a quote, the wait between passes) go through this:
// common::WaitSeconds unless another is put in, as a test does that moves the clock instead of
// sleeping. An empty one puts WaitSeconds back.
using CycleWait = std::function<void(qint32 seconds)>;
void SetCycleWait(CycleWait wait);

} // namespace tickwin::monitor
