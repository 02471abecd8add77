/*
 * Switches starting with the desktop on and off through a single file, which is also the only
 * state. AutostartEntryText serves both as what gets written and as the yardstick when reading.
 * SwitchAutostart first has the file read and classified, and changes the disk only for Absent or
 * Ours. Altering even one byte of that text makes entries written earlier read as Edited, and
 * those are left alone.
 */
#include "startup/autostart_entry.h"

#include "common/app_setup.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QSaveFile>
#include <QStandardPaths>

namespace tickwin::startup {
namespace {

// The value of key in the [Desktop Entry] group; a null text when it is not there.
QString ValueOf(const QList<QByteArray>& lines, const QByteArray& key) {
    bool inGroup = false;
    for (const QByteArray& raw : lines) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            // Decided anew at each group header, so a key of the same name in another group is
            // passed over.
            inGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inGroup || line.startsWith('#'))
            continue;
        const qsizetype equals = line.indexOf('=');
        // Above zero drops lines without '=' (-1) or without a key (0). The cut is at the first
        // '=', so "Exec=a --b=c" gives "a --b=c".
        if (equals > 0 && line.left(equals).trimmed() == key)
            return QString::fromUtf8(line.mid(equals + 1).trimmed());
    }
    return {};
}

} // namespace

QByteArray AutostartEntryText() {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=tickwin\n"
           "Comment=Quotes of up to eight Japanese stocks in a small window\n"
           "Exec=tickwin --run\n"
           "Icon=tickwin\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

AutostartEntry ReadAutostartEntry(const QByteArray& bytes) {
    QByteArray text = bytes;
    text.replace("\r\n", "\n");
    const QList<QByteArray> lines = text.split('\n');
    // Edited stands unless a test below changes it. The comparison takes the untouched bytes, so
    // our text with CRLF line ends stays Edited.
    AutostartEntry entry{AutostartState::Edited, ValueOf(lines, "Exec")};
    if (ValueOf(lines, "Hidden") == QLatin1String("true") ||
        ValueOf(lines, "X-GNOME-Autostart-enabled") == QLatin1String("false"))
        entry.state = AutostartState::Disabled;
    else if (bytes == AutostartEntryText())
        entry.state = AutostartState::Ours;
    return entry;
}

QString AutostartWords(const AutostartEntry& entry) {
    switch (entry.state) {
    case AutostartState::Absent:
        return QStringLiteral("off");
    case AutostartState::Ours:
        return QStringLiteral("on");
    case AutostartState::Edited:
        return QStringLiteral("on, edited by hand (Exec=%1)").arg(entry.exec);
    case AutostartState::Disabled:
        return QStringLiteral("off, disabled by hand");
    }
    return {};
}

QString DesktopAutostartFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart");
}

QString AutostartFile(const QString& folder) {
    return folder + u'/' + common::DesktopFileName() + QStringLiteral(".desktop");
}

AutostartEntry AutostartEntryIn(const QString& folder) {
    QFile file(AutostartFile(folder));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ReadAutostartEntry(file.readAll());
}

AutostartSwitch SwitchAutostart(bool on, const QString& folder) {
    const AutostartState state = AutostartEntryIn(folder).state;
    if (state == AutostartState::Edited || state == AutostartState::Disabled)
        return AutostartSwitch::LeftAsIs;
    // Ours with on, or Absent with off, needs no work. Past this line off means Ours and on means
    // Absent.
    if ((state == AutostartState::Ours) == on)
        return AutostartSwitch::AlreadySo;
    if (!on)
        return QFile::remove(AutostartFile(folder)) ? AutostartSwitch::Switched
                                                    : AutostartSwitch::Failed;
    QSaveFile file(AutostartFile(folder));
    // The folder comes first because QSaveFile opens its temporary file beside the target. The
    // target appears only at commit, so a short write leaves no partial entry.
    const bool written = QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) &&
                         file.write(AutostartEntryText()) == AutostartEntryText().size() &&
                         file.commit();
    return written ? AutostartSwitch::Switched : AutostartSwitch::Failed;
}

} // namespace tickwin::startup
