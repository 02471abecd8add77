#pragma once
// The Run command: the click on Run_Start that checks and saves the main window's inputs and
// then runs the monitor cycle (fetch every filled code, show it, wait, repeat) inside itself
// until Back or Exit on the quote list window stops it.

namespace tickwin::windows {
class MainForm;
}

namespace tickwin::monitor {

// Returns when a check fails, or when the cycle has stopped and the main window is back.
void RunCommand(windows::MainForm& mainForm);

} // namespace tickwin::monitor
