#pragma once
// Hostile bytes as the settings file, through every read of the program: the main window's,
// the settings dialog's and the quote list window's loads, the gateway settings and the monitor
// cycle's refresh interval; then the writes of a Run command and of Back, after which every
// other key must read as before.

#include <QByteArrayView>

namespace tickwin::fuzz {

// Needs a QApplication (the windows load offscreen). Aborts when a setting is lost or a message
// would be shown.
void FuzzSettings(QByteArrayView input);

} // namespace tickwin::fuzz
