#pragma once
// What main() sets up before the first window: the names the desktop knows the program by, and
// Qt's own texts (colour dialog, standard buttons, context menus) in the program's language.

#include <QString>

class QTranslator;

namespace tickwin::common {

// The application name (the notifications' sender) and the desktop file name, which matches the
// installed tickwin.desktop and is the app id on Wayland. Not the display name: Qt would append
// it to every window title.
void SetDesktopIdentity();
// The desktop file's name without ".desktop": the installed tickwin.desktop, the app id, and the
// name of the autostart entry.
QString DesktopFileName();

// Qt's Japanese translations from folder, installed on the application, which owns them; null,
// and Qt's texts as they are, when the folder holds none.
QTranslator* LoadQtTranslations(const QString& folder);
// From where Qt keeps its translations.
QTranslator* LoadQtTranslations();

} // namespace tickwin::common
