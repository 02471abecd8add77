#pragma once
// The program's one clock. Everything that needs the time asks Now(); tests and benchmarks set
// it to a moment of their choosing and move it on, instead of waiting for the machine's clock.

#include <QDateTime>

namespace tickwin::common {

// The machine's time, or the set time once SetClock was called.
QDateTime Now();
// From now on Now() gives this time (to the millisecond) until moved or released.
void SetClock(const QDateTime& time);
// Moves a set clock on; a clock that is not set is left to the machine.
void AdvanceClock(qint64 milliseconds);
// Back to the machine's time.
void ReleaseClock();

} // namespace tickwin::common
