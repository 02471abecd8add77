#include "config_set_command.h"

#include "common/profile_file.h"

#include <algorithm>

namespace tickwin::cli {

QString ConfigSetCommand(const common::SettingKey& key, const QString& value) {
    // The settings file trims a value's ends and drops one pair of quotes around it.
    const QString stored = common::ProfileStoredText(value);
    const bool plain = !stored.isEmpty() && std::all_of(stored.begin(), stored.end(), [](QChar c) {
        return c.unicode() < 128 &&
               (c.isLetterOrNumber() || QStringLiteral("_@%+=:,./-").contains(c));
    });
    const QString argument =
        plain ? stored : u'\'' + QString(stored).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
    return QStringLiteral("tickwin-cli config set %1 %2 %3")
        .arg(key.sectionName(), key.name(), argument);
}

} // namespace tickwin::cli
