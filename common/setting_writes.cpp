/*
 * Turns writes addressed by table key into section and name texts, handing the batch down in one
 * call.
 */
#include "common/setting_writes.h"

#include "common/settings_file.h"

namespace tickwin::common {

SettingWrite Entry(const SettingKey& key, const QString& value, const QString& part) {
    // Holds the key's address, not a copy, so the key must outlive the batch.
    return {&key, part, value};
}

void WriteSettings(const QList<SettingWrite>& writes, const QString& folder) {
    QList<RawSettingWrite> raw;
    raw.reserve(writes.size());
    for (const SettingWrite& write : writes)
        raw.append({write.key->sectionName(), write.key->name(write.part), write.value});
    WriteSettings(raw, folder);
}

void WriteSetting(const SettingKey& key, const QString& value, const QString& folder,
                  const QString& part) {
    WriteSettings({Entry(key, value, part)}, folder);
}

} // namespace tickwin::common
