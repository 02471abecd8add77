/*
 * Redirects the settings folder for the object's lifetime and reads or writes its file as raw
 * bytes.
 */
#include "temp_settings.h"

#include "common/settings.h"

#include <QDir>
#include <QFile>

namespace tickwin::testing {

TempSettings::TempSettings() {
    // Kept apart from the value, since a variable set to nothing must not come back unset.
    m_hadXdg = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    m_oldXdg = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
}

TempSettings::~TempSettings() {
    if (m_hadXdg)
        qputenv("XDG_CONFIG_HOME", m_oldXdg);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

QString TempSettings::folder() const {
    return common::GetWindowsFolder();
}

QString TempSettings::iniPath() const {
    return common::SettingsFilePath(folder());
}

QByteArray TempSettings::bytes() const {
    QFile f(iniPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TempSettings::setBytes(const QByteArray& bytes) const {
    // The folder may not exist before a first start, and open() creates no folders.
    QDir().mkpath(folder());
    QFile f(iniPath());
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

} // namespace tickwin::testing
