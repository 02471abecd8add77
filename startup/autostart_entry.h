#pragma once
// Starting with the desktop: the entry tickwin writes under the desktop's autostart folder by the
// freedesktop autostart rules, named as the installed tickwin.desktop, and the reading of what
// is there. An entry that is not byte for byte ours was written or changed by the user and is
// only reported, never rewritten or removed.

#include <QByteArray>
#include <QString>

namespace tickwin::startup {

enum class AutostartState {
    Absent,
    Ours,     // as AutostartEntryText() writes it
    Edited,   // another text that the desktop starts
    Disabled, // Hidden=true, or X-GNOME-Autostart-enabled=false: the desktop starts nothing
};

struct AutostartEntry {
    AutostartState state = AutostartState::Absent;
    QString exec; // its Exec line's value, as written
};

// The entry's text: Exec starts "tickwin --run".
QByteArray AutostartEntryText();
// What an entry's bytes say; a file that is there is never Absent.
AutostartEntry ReadAutostartEntry(const QByteArray& bytes);
// "on", "off", "on, edited by hand (Exec=…)", "off, disabled by hand": for a terminal.
QString AutostartWords(const AutostartEntry& entry);

// $XDG_CONFIG_HOME/autostart (else ~/.config/autostart): where the entry points look.
QString DesktopAutostartFolder();
// The entry's path in that folder.
QString AutostartFile(const QString& folder);
// The entry in folder as it is now.
AutostartEntry AutostartEntryIn(const QString& folder);

enum class AutostartSwitch {
    Switched,  // written or removed
    AlreadySo, // ours is there for on, nothing is there for off
    LeftAsIs,  // an entry of the user's, edited or disabled: not touched
    Failed,    // the folder or the file could not be written or removed
};
// Writes ours (on) or removes ours (off) in folder.
AutostartSwitch SwitchAutostart(bool on, const QString& folder);

} // namespace tickwin::startup
