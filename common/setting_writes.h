#pragma once
// Writing settings through the keys of the table (common/setting_keys.h): one value, or a batch
// that replaces and syncs the file once.

#include "common/setting_key.h"

#include <QList>
#include <QString>

namespace tickwin::common {

// One write of a batch for WriteSettings; made by Entry.
struct SettingWrite {
    const SettingKey* key;
    QString part;
    QString value;
};
SettingWrite Entry(const SettingKey& key, const QString& value, const QString& part = {});
// Leaves the file as WriteSetting for each, in order, would (a value it refuses is left out), but
// replaces and syncs the file once: a save of many values waits for one sync, not one each, and
// a crash keeps all of them or none.
void WriteSettings(const QList<SettingWrite>& writes, const QString& folder);
// Stores the value; failures are silent, as the callers ignore them.
void WriteSetting(const SettingKey& key, const QString& value, const QString& folder,
                  const QString& part = {});

} // namespace tickwin::common
