#pragma once
// The program's top-level windows as a test finds them: by their design name, as the user sees
// them (shown) or as the program keeps them (shown or hidden).

#include <QString>

class QWidget;

namespace tickwin::testing {

// The top-level window of that name, shown or hidden; null when there is none.
QWidget* TopLevel(const QString& objectName);

// The shown top-level window of that name, or null.
QWidget* VisibleTopLevel(const QString& objectName);

// Processes events until the window of that name is shown; null when it is not by timeoutMs.
QWidget* WaitForVisibleTopLevel(const QString& objectName, int timeoutMs);

} // namespace tickwin::testing
