#pragma once
// The settings file by section and key name, in the Windows profile form: the layer under the key
// table. Only common/ (and tests checking what was written) use it; everyone else reads and
// writes through the keys of common/setting_keys.h, so no other code spells a section or key.

#include <QByteArray>
#include <QList>
#include <QString>

namespace tickwin::common {

// The file's bytes; a missing or unreadable file reads as empty, which holds no section.
QByteArray ReadSettingsFile(const QString& folder);
// The stored value in the file's bytes, or "not found" when the section or the key is missing.
QString StoredSetting(const QByteArray& file, const QString& section, const QString& key);
// The same, from a reading of the file.
QString ReadSetting(const QString& section, const QString& key, const QString& folder);
// Stores the value; failures are silent, as the callers ignore them.
void WriteSetting(const QString& section, const QString& key, const QString& value,
                  const QString& folder);

struct RawSettingWrite {
    QString section;
    QString key;
    QString value;
};
// Leaves the file as WriteSetting for each, in order, would (a value it refuses is left out), but
// replaces and syncs the file once.
void WriteSettings(const QList<RawSettingWrite>& writes, const QString& folder);

} // namespace tickwin::common
