#pragma once
// Sections of the settings file that the windows read and write.

#include <QString>

namespace tickwin::windows {

inline const QString kUserSection = QStringLiteral("USER");
inline const QString kDefaultSection = QStringLiteral("DEFAULT");
inline const QString kMeigaraSection = QStringLiteral("MEIGARA");

} // namespace tickwin::windows
