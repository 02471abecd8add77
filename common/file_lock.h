#pragma once
// An exclusive lock between processes on a folder, held while a file in it is read, changed and
// replaced, so that two writers cannot lose each other's changes; and the same lock on an open
// file, for writers that append to it.
//
// Platform-specific (POSIX flock): the one place that names the lock call. The folder lock is on
// the folder, not on the file: a replace renames another file into the file's place, and a lock on
// the old file would guard nothing after it. The kernel drops the lock when its holder ends, even
// when it was killed, so a writer that died never blocks the next one.

#include <QString>

namespace tickwin::common {

class FolderLock {
public:
    enum class Wait { Yes, No };
    // Waits for other holders unless told not to.
    explicit FolderLock(const QString& folder, Wait wait = Wait::Yes);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False when the folder could not be opened or locked, or, not waiting, another holds it.
    bool locked() const { return m_locked; }

private:
    int m_fd = -1;
    bool m_locked = false;
};

// The same lock on a file open as that descriptor: taken, or not waiting tried, and retried when
// a signal interrupts the wait. It goes when the descriptor is closed. False when not locked.
bool LockDescriptor(int fd, FolderLock::Wait wait);

} // namespace tickwin::common
