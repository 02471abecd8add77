#pragma once
// Ending the program at once, and the test whether another copy of it runs.

#include <QString>
#include <functional>

namespace tickwin::common {

// Releases the single-instance lock and leaves the process with exit code 0: no further handler
// runs and nothing more is saved. With a test handler installed it calls that instead and
// returns, so callers return right after it.
void EndProgram();
void SetEndProgramHandler(std::function<void()> handler);

// True when another copy of the program holds the instance lock. The first call takes the lock
// for this process; a lock left by a dead process is taken over.
bool AnotherInstanceRunning();
// The lock file: tickwin.lock in the runtime folder (the temporary folder when there is none).
QString InstanceLockPath();

} // namespace tickwin::common
