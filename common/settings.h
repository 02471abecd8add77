#pragma once
// Where the settings file tickwin.ini is, and the process-wide colours read from it. Settings are
// read and written through the keys of the table (common/setting_keys.h), by the readers of
// common/setting_reader.h and the writes of common/setting_writes.h. The folder is asked for at
// the top (the windows' handlers, the Run command, a tickwin-cli command, a test) and handed down.

#include <QString>

namespace tickwin::common {

inline const QString kNotFound = QStringLiteral("not found");

// The per-user folder that holds tickwin.ini, built anew on every call.
QString GetWindowsFolder();
QString SettingsFilePath(const QString& folder);
// A plain file (not a folder, not hidden) named tickwin.ini in the folder.
bool SettingsFileExists(const QString& folder);

// The four process-wide colour settings, each the signed decimal text of a colour.
struct ColourSettings {
    QString BackColor;
    QString FontColor;
    QString NLabelColor;
    QString GLabelColor;
};
ColourSettings& Colours();

// Which four colours to load: the user's (USER) or the factory ones (DEFAULT).
enum class ColourSet { User, Default };
void LoadColourSettings(ColourSet set, const QString& folder);
// Writes the four colours to DEFAULT, then to USER; the first write creates the file.
void InitialiseSettingsFile(const QString& folder);
// The first start's writes: InitialiseSettingsFile when the folder holds no settings file yet.
// True when it was the first start (the file was missing), false when the file was there and
// nothing was written.
bool InitialiseOnFirstStart(const QString& folder);

} // namespace tickwin::common
