#include "common/settings_follower.h"

#include "common/settings.h"
#include "common/settings_file.h"

#include <QFile>
#include <sys/stat.h>

namespace tickwin::common {

SettingsFollower::SettingsFollower(QString folder)
    : m_folder(std::move(folder)), m_path(SettingsFilePath(m_folder)),
      m_settings(Settings::FileBytes{}) {
    // Nothing read yet stands as an empty file, which a missing one reads as too.
    reread();
}

bool SettingsFollower::Stamp::sameFile(const Stamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

SettingsFollower::Stamp SettingsFollower::stampNow() const {
    Stamp stamp;
    struct stat status {};
    if (::stat(QFile::encodeName(m_path).constData(), &status) != 0)
        return stamp;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    stamp.size = status.st_size;
    stamp.modified = status.st_mtim;
    // The file system's own clock, not the program's: what is compared is the file's time.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    stamp.recent = now.tv_sec - stamp.modified.tv_sec <= kRecentSeconds;
    return stamp;
}

bool SettingsFollower::follow() {
    const Stamp stamp = stampNow();
    if (stamp.sameFile(m_stamp) && !stamp.recent && !m_stamp.recent)
        return false;
    return read(stamp);
}

bool SettingsFollower::reread() {
    return read(stampNow());
}

bool SettingsFollower::read(const Stamp& stamp) {
    // The stamp taken before the read: a write during the read is seen at the next look.
    m_stamp = stamp;
    QByteArray bytes = ReadSettingsFile(m_folder);
    if (bytes == m_bytes)
        return false;
    m_bytes = std::move(bytes);
    m_settings = Settings(Settings::FileBytes{m_bytes});
    return true;
}

} // namespace tickwin::common
