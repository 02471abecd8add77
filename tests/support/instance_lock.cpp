/*
 * Reads the holder's process id out of the lock file through QLockFile, without ever trying to
 * take the lock.
 */
#include "instance_lock.h"

#include <QLockFile>

namespace tickwin::testing {

QString InstanceLockFile(const QString& runtimeFolder) {
    return runtimeFolder + QStringLiteral("/tickwin.lock");
}

qint64 LockHolder(const QString& runtimeFolder) {
    qint64 pid = 0;
    QString host, app;
    QLockFile lock(InstanceLockFile(runtimeFolder));
    return lock.getLockInfo(&pid, &host, &app) ? pid : 0;
}

} // namespace tickwin::testing
