#include "common/settings.h"

#include <QStandardPaths>

namespace tickwin::common {

QString GetWindowsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tickwin");
}
QString SettingsFilePath(const QString& folder) {
    return folder + QStringLiteral("/tickwin.ini");
}
bool SettingsFileExists(const QString&) {
    return false;
}
QString ReadSetting(const QString&, const QString&, const QString&) {
    return kNotFound;
}
void WriteSetting(const QString&, const QString&, const QString&, const QString&) {}
ColourSettings& Colours() {
    static ColourSettings colours;
    return colours;
}
void LoadColourSettings(const QString&, const QString&) {}
void InitialiseSettingsFile(const QString&) {}

} // namespace tickwin::common
