#pragma once
// The program's embedded pictures: ":/tickwin/background.jpg" and ":/tickwin/icon.png".

#include <QString>

namespace tickwin::resources {

inline const QString kBackground = QStringLiteral(":/tickwin/background.jpg");
inline const QString kIcon = QStringLiteral(":/tickwin/icon.png");

// Registers the pictures. They are linked in and registered at start already; calling this
// again is harmless, for code that wants to be sure.
void Init();

} // namespace tickwin::resources
