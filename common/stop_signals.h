#pragma once
// SIGINT and SIGTERM turned into a stop request: the handler only writes a byte into a pipe (the
// self-pipe), and a socket notifier on the pipe's other end sets the stop flag in the event loop,
// which ends any WaitSeconds under way at once.
//
// Platform-specific (POSIX pipe2, sigaction): a port rewrites this file.

namespace tickwin::common {

// Catches SIGINT and SIGTERM from now on, each then requesting a stop; a second one ends the
// program the ordinary way, so a fetch that hangs can still be interrupted. Needs the
// application object. False when they could not be caught.
bool CatchStopSignals();

} // namespace tickwin::common
