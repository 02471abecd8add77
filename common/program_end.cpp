#include "common/program_end.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace tickwin::common {

namespace {

std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}

std::unique_ptr<QLockFile>& InstanceLock() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

} // namespace

void EndProgram() {
    if (Handler()) {
        Handler()();
        return;
    }
    if (InstanceLock())
        InstanceLock()->unlock();
    std::fflush(nullptr);
    // Standard C++'s _Exit: no static destructor or atexit handler runs, on every platform.
    std::_Exit(0);
}

void SetEndProgramHandler(std::function<void()> handler) {
    Handler() = std::move(handler);
}

QString InstanceLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/tickwin.lock");
}

bool AnotherInstanceRunning() {
    std::unique_ptr<QLockFile>& lock = InstanceLock();
    if (lock && lock->isLocked())
        return false;
    lock = std::make_unique<QLockFile>(InstanceLockPath());
    // No age limit: a copy that has run for days still holds its lock. A lock whose process is
    // gone is still taken over, as QLockFile checks the process named in it.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return false;
    // A folder we cannot write to must not keep the program from starting.
    return lock->error() == QLockFile::LockFailedError;
}

} // namespace tickwin::common
