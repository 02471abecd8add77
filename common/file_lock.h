#pragma once
// An exclusive lock between processes on a folder, held while a file in it is read, changed and
// replaced, so that two writers cannot lose each other's changes.
//
// The one place that names the platform call (flock). The lock is on the folder, not on the file:
// a replace renames another file into the file's place, and a lock on the old file would guard
// nothing after it. The kernel drops the lock when its holder ends, even when it was killed, so a
// writer that died never blocks the next one.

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

} // namespace tickwin::common
