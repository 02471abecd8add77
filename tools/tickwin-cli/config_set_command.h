#pragma once
// The tickwin-cli command line that sets one setting, as doctor prints its fixes.

#include "common/setting_keys.h"

#include <QString>

namespace tickwin::cli {

// The exact command that sets the key to value: the value quoted for the settings file when its
// ends are spaces (so they survive), and the argument quoted for a POSIX shell.
QString ConfigSetCommand(const common::SettingKey& key, const QString& value);

} // namespace tickwin::cli
