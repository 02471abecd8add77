#pragma once
// Finding a key of the table by its section and name, as a user types them (tickwin-cli config).

#include "common/setting_key.h"

#include <QString>

namespace tickwin::common {

// The entry of that section and key name (a family's member finds its family, and part, when
// given, receives the member); nullptr when the program uses no such key. Names match without
// regard to ASCII case, as in the file.
const SettingKey* FindSettingKey(const QString& section, const QString& key,
                                 QString* part = nullptr);
// Whether the table has a key in that section (in any case).
bool IsSettingSection(const QString& section);

} // namespace tickwin::common
