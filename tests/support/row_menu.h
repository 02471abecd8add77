#pragma once
// The quote list's row menu as the user opens it: a right click on one of a row's labels.

#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace tickwin::testing {

// The menu that opens on the label of that object name ("MeigaraName(1)") of the list window;
// null when the label is missing or no menu opened.
QMenu* OpenRowMenu(const QWidget& listWindow, const QString& labelName);

// Opens that menu, triggers its entry whose object name or caption is given, and closes it;
// false when there was no such entry.
bool ChooseRowMenuEntry(const QWidget& listWindow, const QString& labelName, const QString& entry);

} // namespace tickwin::testing
