#pragma once
// The desktop's autostart folder as a test sees it: inside the test's XDG_CONFIG_HOME, and the
// entry tickwin writes there, spelt out as the designed text.

#include <QByteArray>
#include <QString>

namespace tickwin::testing {

inline const QByteArray kTickwinAutostartEntry =
    "[Desktop Entry]\n"
    "Type=Application\n"
    "Name=tickwin\n"
    "Comment=Quotes of up to eight Japanese stocks in a small window\n"
    "Exec=tickwin --run\n"
    "Icon=tickwin\n"
    "Terminal=false\n"
    "X-GNOME-Autostart-enabled=true\n";

// $XDG_CONFIG_HOME/autostart/tickwin.desktop
QString AutostartEntryFile();
// Lays the entry down as a user would have left it.
bool WriteAutostartEntry(const QByteArray& bytes);
// What is there; empty when there is none.
QByteArray AutostartEntryBytes();

} // namespace tickwin::testing
