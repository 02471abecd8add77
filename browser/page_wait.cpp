#include "browser/page_wait.h"

#include "browser/instance.h"
#include "common/stop_flag.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <climits>

namespace tickwin::browser {
namespace {

bool Complete(const Instance& instance) {
    return !instance.busy() && instance.readyState() == 4;
}

} // namespace

bool PageWait(Instance& instance, std::chrono::milliseconds timeout) {
    if (instance.isClosed())
        return false;
    if (Complete(instance))
        return true;
    if (timeout.count() <= 0)
        return false;

    const QPointer<Instance> watched(&instance);
    bool timedOut = false;
    bool woken = false;
    QEventLoop loop;
    const auto wake = [&] {
        woken = true;
        loop.quit();
    };
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        wake();
    });
    QObject::connect(&instance, &Instance::loadFinished, &loop, wake);
    QObject::connect(&instance, &Instance::closed, &loop, wake);
    QObject::connect(&instance, &QObject::destroyed, &loop, wake);
    timer.start(int(std::min<std::chrono::milliseconds::rep>(timeout.count(), INT_MAX)));
    // A handler of loadFinished may start the next load at once: wait on for that one.
    while (watched && !watched->isClosed() && !Complete(*watched) && !timedOut) {
        woken = false;
        loop.exec();
        // Returned without a reason of its own: the application is quitting, and every loop
        // entered from now on would return at once. That is a stop, not a reason to spin.
        if (!woken) {
            common::SetStopRequested(1);
            return false;
        }
    }
    return watched && !watched->isClosed() && Complete(*watched);
}

} // namespace tickwin::browser
