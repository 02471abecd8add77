#pragma once
// The modal message box every message of the program goes through, and a hook for tests.

#include <functional>

class QMessageBox;

namespace tickwin::common {

// Routes ShowMessage to a modal QMessageBox: OK only, title "tickwin".
void InstallMessageBoxHandler();
// Called once each box is running modally, so a test can read it and press OK.
void SetMessageBoxTestHook(std::function<void(QMessageBox&)> hook);

} // namespace tickwin::common
