#include "common/clock.h"

namespace tickwin::common {

namespace {
// Invalid while the machine's clock is used. Only the UI thread reads and sets it.
QDateTime g_setTime;
} // namespace

Clock ProgramClock() {
    return Clock(&Now);
}

QDateTime Now() {
    return g_setTime.isValid() ? g_setTime : QDateTime::currentDateTime();
}

void SetClock(const QDateTime& time) {
    g_setTime = time;
}

void AdvanceClock(qint64 milliseconds) {
    if (g_setTime.isValid())
        g_setTime = g_setTime.addMSecs(milliseconds);
}

void ReleaseClock() {
    g_setTime = QDateTime();
}

} // namespace tickwin::common
