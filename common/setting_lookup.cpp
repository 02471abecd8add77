/*
 * Resolves a typed section and key by walking the table in its order, so the first entry that fits
 * wins. A plain key is compared whole, while a family takes the member out of the key itself.
 */
#include "common/setting_lookup.h"

#include "common/setting_keys.h"

#include <algorithm>

namespace tickwin::common {

const SettingKey* FindSettingKey(const QString& section, const QString& key, QString* part) {
    for (const SettingKey* entry : AllSettingKeys()) {
        if (section.compare(entry->sectionName(), Qt::CaseInsensitive) != 0)
            continue;
        if (!entry->isFamily()) {
            if (key.compare(QString::fromUtf16(entry->key), Qt::CaseInsensitive) == 0)
                return entry;
            continue;
        }
        const std::optional<QString> found = entry->memberOf(key);
        if (!found)
            continue;
        const QString& member = *found;
        bool ok = false;
        const int number = member.toInt(&ok);
        // A last of 0 marks an open family, which takes whatever member was found. Otherwise the
        // number must spell back the same: in a range of 1 to 5, "3" fits, but "03" is refused
        // although it converts to 3.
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
