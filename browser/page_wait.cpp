#include "browser/page_wait.h"

#include "browser/instance.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <climits>

namespace tickwin::browser {
namespace {

bool Complete(const Instance& instance) {
    return !instance.Busy() && instance.ReadyState() == 4;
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
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QObject::connect(&instance, &Instance::loadFinished, &loop, &QEventLoop::quit);
    QObject::connect(&instance, &Instance::closed, &loop, &QEventLoop::quit);
    QObject::connect(&instance, &QObject::destroyed, &loop, &QEventLoop::quit);
    timer.start(int(std::min<std::chrono::milliseconds::rep>(timeout.count(), INT_MAX)));
    // A handler of loadFinished may start the next load at once: wait on for that one.
    while (watched && !watched->isClosed() && !Complete(*watched) && !timedOut)
        loop.exec();
    return watched && !watched->isClosed() && Complete(*watched);
}

} // namespace tickwin::browser
