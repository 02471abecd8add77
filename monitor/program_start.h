#pragma once
// What main() does with the loaded main window: gives it the Run command and shows it; with
// --run, the Run command follows as a click on Run_Start, once the event loop turns, so every
// check of the Run applies and a refusal leaves the window waiting as it would after a click.

namespace tickwin::windows {
class MainForm;
}

namespace tickwin::monitor {

void StartMainWindow(windows::MainForm& mainForm, bool run);

} // namespace tickwin::monitor
