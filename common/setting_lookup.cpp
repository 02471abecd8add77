#include "common/setting_lookup.h"

#include "common/setting_keys.h"

#include <algorithm>

namespace tickwin::common {

const SettingKey* FindSettingKey(const QString& section, const QString& key, QString* part) {
    const QString placeholder = QStringLiteral("%1");
    for (const SettingKey* entry : AllSettingKeys()) {
        if (section.compare(entry->sectionName(), Qt::CaseInsensitive) != 0)
            continue;
        const QString pattern = QString::fromUtf16(entry->key);
        const qsizetype at = pattern.indexOf(placeholder);
        if (at < 0) {
            if (key.compare(pattern, Qt::CaseInsensitive) == 0)
                return entry;
            continue;
        }
        const QString prefix = pattern.left(at);
        const QString suffix = pattern.mid(at + placeholder.size());
        if (key.size() <= prefix.size() + suffix.size() ||
            !key.startsWith(prefix, Qt::CaseInsensitive) ||
            !key.endsWith(suffix, Qt::CaseInsensitive))
            continue;
        const QString member = key.mid(prefix.size(), key.size() - prefix.size() - suffix.size());
        bool ok = false;
        const int number = member.toInt(&ok);
        if (entry->last == 0 || (ok && QString::number(number) == member &&
                                 number >= entry->first && number <= entry->last)) {
            if (part)
                *part = member;
            return entry;
        }
    }
    return nullptr;
}

bool IsSettingSection(const QString& section) {
    const std::span<const SettingKey* const> all = AllSettingKeys();
    return std::any_of(all.begin(), all.end(), [&](const SettingKey* entry) {
        return section.compare(entry->sectionName(), Qt::CaseInsensitive) == 0;
    });
}

} // namespace tickwin::common
