#pragma once
// The settings file as a reader that follows it keeps it: read once, then again only when it may
// have changed, so that a look costs a stat of the file instead of reading and parsing it.
//
// The file is taken to have changed when its identity (a write puts a new file in its place),
// size or modification time moved. Two writes within one tick of the file system's clock leave
// the same time, so while the file's time is recent (kRecentSeconds, more than the coarsest
// file system's granularity) its bytes are read again at each look and compared.
//
// Platform-specific (POSIX stat, clock_gettime): a port rewrites settings_follower.cpp.

#include "common/setting_reader.h"

#include <QByteArray>
#include <QString>
#include <ctime>
#include <sys/types.h>

namespace tickwin::common {

class SettingsFollower {
public:
    static constexpr int kRecentSeconds = 2;

    // Reads the settings file of folder.
    explicit SettingsFollower(QString folder);

    // Looks at the file and reads it again when it may have changed. True when its bytes did.
    bool follow();
    // Reads the file again whatever it looks like: after the program wrote it itself. True when
    // its bytes changed.
    bool reread();

    const QString& folder() const { return m_folder; }
    // The settings as last read.
    const Settings& settings() const { return m_settings; }

private:
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = -1; // -1: no file
        timespec modified{};
        bool recent = false; // its time too close to the look's for an unchanged time to tell
        bool sameFile(const Stamp& other) const;
    };
    Stamp stampNow() const;
    bool read(const Stamp& stamp);

    QString m_folder;
    QString m_path;
    Stamp m_stamp;
    QByteArray m_bytes;
    Settings m_settings;
};

} // namespace tickwin::common
