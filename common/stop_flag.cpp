#include "common/stop_flag.h"

#include <QCoreApplication>
#include <QThread>

namespace tickwin::common {

qint16 StopRequested = 0;

void WaitSeconds(qint32 seconds) {
    const qint64 total = qint64(seconds) * 1000;
    for (qint64 elapsed = 0; elapsed < total; elapsed += 100) {
        QThread::msleep(100);
        if (StopRequested == 1)
            return;
        QCoreApplication::processEvents();
    }
}

} // namespace tickwin::common
