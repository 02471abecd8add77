#pragma once
// The program's single-instance lock as a test sees it from outside: its file in a runtime
// folder and the process that holds it.

#include <QString>

namespace tickwin::testing {

QString InstanceLockFile(const QString& runtimeFolder);

// The process id the lock file in runtimeFolder names; 0 when there is none.
qint64 LockHolder(const QString& runtimeFolder);

} // namespace tickwin::testing
