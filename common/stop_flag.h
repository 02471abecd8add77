#pragma once
// The process-wide stop flag and the cooperative wait that watches it.

#include <QtGlobal>

namespace tickwin::common {

// 0 go on, 1 stop. Only the UI thread touches it.
extern qint16 StopRequested;

// Sleeps in 100 ms slices, processing window messages after each, until the time is up or
// StopRequested is 1 (seen after the slice, and then without processing messages).
void WaitSeconds(qint32 seconds);

} // namespace tickwin::common
