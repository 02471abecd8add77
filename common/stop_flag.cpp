#include "common/stop_flag.h"

#include <QCoreApplication>
#include <QThread>

namespace tickwin::common {

qint16 StopRequested = 0;

void WaitSeconds(qint32 seconds) {
    constexpr qint64 sliceMs = 100;
    // In 64 bits the milliseconds of any count of seconds fit, so a huge interval waits as long
    // as asked instead of wrapping into a negative, skipped wait.
    const qint64 totalMs = qint64(seconds) * 1000;
    for (qint64 elapsed = 0; elapsed < totalMs; elapsed += sliceMs) {
        QThread::msleep(sliceMs);
        if (StopRequested == 1)
            return;
        QCoreApplication::processEvents();
    }
}

} // namespace tickwin::common
