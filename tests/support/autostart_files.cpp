/*
 * Locates, writes and reads the autostart entry under XDG_CONFIG_HOME, which is looked up on each
 * call, so a test must set it before using these helpers.
 */
#include "autostart_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tickwin::testing {

QString AutostartEntryFile() {
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autostart/tickwin.desktop");
}

bool WriteAutostartEntry(const QByteArray& bytes) {
    QFile file(AutostartEntryFile());
    // The folder has to exist before open can create the file, hence the order of the conditions.
    return QDir().mkpath(QFileInfo(file).path()) && file.open(QIODevice::WriteOnly) &&
           file.write(bytes) == bytes.size();
}

QByteArray AutostartEntryBytes() {
    QFile file(AutostartEntryFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace tickwin::testing
