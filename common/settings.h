#pragma once
// The settings file tickwin.ini, as text in the Windows profile form: a key at a time, or several
// keys written with one replacement of the file.

#include <QList>
#include <QString>
#include <QStringList>

namespace tickwin::common {

inline const QString kNotFound = QStringLiteral("not found");

// The per-user folder that holds tickwin.ini, built anew on every call.
QString GetWindowsFolder();
QString SettingsFilePath(const QString& folder);
// A plain file (not a folder, not hidden) named tickwin.ini in the folder.
bool SettingsFileExists(const QString& folder);

// The stored value, or "not found" when the file, the section or the key is missing.
QString ReadSetting(const QString& section, const QString& key, const QString& folder);
// ReadSetting for each key, from one reading of the file.
QStringList ReadSettings(const QString& section, const QStringList& keys, const QString& folder);
// Stores the value; failures are silent, as the callers ignore them.
void WriteSetting(const QString& section, const QString& key, const QString& value,
                  const QString& folder);

struct SettingWrite {
    QString section;
    QString key;
    QString value;
};
// Leaves the file as WriteSetting for each, in order, would (a value it refuses is left out), but
// replaces and syncs the file once: a save of many values waits for one sync, not one each, and
// a crash keeps all of them or none.
void WriteSettings(const QList<SettingWrite>& writes, const QString& folder);

// The four process-wide colour settings, each the signed decimal text of a colour.
struct ColourSettings {
    QString BackColor;
    QString FontColor;
    QString NLabelColor;
    QString GLabelColor;
};
ColourSettings& Colours();

// First-start colour values (also what a colour that does not convert falls back to).
inline const QString kFirstBackColor = QStringLiteral("16744576");
inline const QString kFirstFontColor = QStringLiteral("-2147483630");
inline const QString kFirstNLabelColor = QStringLiteral("5633277");
inline const QString kFirstGLabelColor = QStringLiteral("8893918");

void LoadColourSettings(const QString& section, const QString& folder);
// Writes the four colours to DEFAULT, then to USER; the first write creates the file.
void InitialiseSettingsFile(const QString& folder);
// The first start's writes: InitialiseSettingsFile when the folder holds no settings file yet.
// True when it was the first start (the file was missing), false when the file was there and
// nothing was written.
bool InitialiseOnFirstStart(const QString& folder);

} // namespace tickwin::common
