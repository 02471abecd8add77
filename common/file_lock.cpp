#include "common/file_lock.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tickwin::common {

FolderLock::FolderLock(const QString& folder, Wait wait) {
    // Close-on-exec: a program started meanwhile must not inherit the lock and keep it after
    // this process has ended.
    m_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    m_locked = m_fd >= 0 && LockDescriptor(m_fd, wait);
}

FolderLock::~FolderLock() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool LockDescriptor(int fd, FolderLock::Wait wait) {
    const int how = LOCK_EX | (wait == FolderLock::Wait::No ? LOCK_NB : 0);
    int result = 0;
    do {
        result = ::flock(fd, how);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

} // namespace tickwin::common
