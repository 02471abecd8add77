#pragma once
// The process-wide stop flag and the cooperative wait that watches it.

#include <QtGlobal>

namespace tickwin::common {

// 0 go on, 1 stop. Only the UI thread touches it; read-only here, written by SetStopRequested.
extern const qint16& StopRequested;

// The one writer of the flag: a 1 also ends every WaitSeconds under way at once.
void SetStopRequested(qint16 value);

// Runs the thread's event loop until `seconds` of this wait's own time have passed or a stop is
// requested, and returns at once, handling nothing, for 0 or fewer seconds or a stop already
// requested. While a handler runs a nested WaitSeconds this one's time stands still. The
// application quitting (every nested loop then returns at once) counts as a stop.
void WaitSeconds(qint32 seconds);

} // namespace tickwin::common
