#pragma once
// The modal message box every message of the program goes through, and a hook for tests.

#include <functional>

class QMessageBox;

namespace tickwin::common {

// Routes ShowMessage to a modal QMessageBox: OK only, titled "tickwin", a warning icon only
// when the message asks for one.
void InstallMessageBoxHandler();
// Called (from a zero-delay timer) once each box is running modally, so a test can read it and
// press OK without waiting; an empty hook removes it.
void SetMessageBoxTestHook(std::function<void(QMessageBox&)> hook);

} // namespace tickwin::common
