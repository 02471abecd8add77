#pragma once
// The program's one clock. The entry points (the Run command, a tickwin-cli command, a test) hand
// a Clock down to what needs the time; the program's own is the machine's time, or a moment
// tests and benchmarks set and move on with SetClock/AdvanceClock instead of waiting.

#include <QDateTime>
#include <functional>

namespace tickwin::common {

// Where the time comes from, handed down as a value: now() asks it.
class Clock {
public:
    explicit Clock(std::function<QDateTime()> source) : m_source(std::move(source)) {}
    QDateTime now() const { return m_source(); }

private:
    std::function<QDateTime()> m_source;
};

// The program's clock, for the entry points to hand down: it gives Now() at each ask.
Clock ProgramClock();

// The machine's time, or the set time once SetClock was called.
QDateTime Now();
// From now on Now() gives this time (to the millisecond) until moved or released.
void SetClock(const QDateTime& time);
// Moves a set clock on; a clock that is not set is left to the machine.
void AdvanceClock(qint64 milliseconds);
// Back to the machine's time.
void ReleaseClock();

} // namespace tickwin::common
