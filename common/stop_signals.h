#pragma once
// SIGINT and SIGTERM turned into something a wait can watch: the handler only writes a byte into
// a pipe (the self-pipe), and a wait polls the pipe's other end.
//
// Platform-specific (POSIX pipe2, sigaction, poll): a port rewrites this file.

namespace tickwin::common {

// Catches SIGINT and SIGTERM from now on; a second one ends the program the ordinary way, so a
// fetch that hangs can still be interrupted. False when they could not be caught.
bool CatchStopSignals();

// True once a stop signal has come; waits up to timeoutMs for one (0: only looks).
bool StopSignalled(int timeoutMs);

} // namespace tickwin::common
