/*
 * Turns termination signals into a stop request, with the pipe and its notifier set up before the
 * handlers are installed.
 */
#include "common/stop_signals.h"

#include "common/stop_flag.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace tickwin::common {
namespace {

int g_stopPipe[2] = {-1, -1};

void OnStopSignal(int) {
    // write may change errno, which the interrupted code could be about to read.
    const int saved = errno;
    const char byte = 1;
    (void)::write(g_stopPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

bool CatchStopSignals() {
    // Non-blocking at both ends: the handler cannot stall on a full pipe, and the read loop below
    // ends once the pipe is empty.
    if (::pipe2(g_stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    // Owned by the application: it wakes the event loop only when a signal has come.
    auto* notifier =
        new QSocketNotifier(g_stopPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[16];
        // Bytes left in the pipe would make the notifier fire again.
        while (::read(g_stopPipe[0], bytes, sizeof bytes) > 0) {
        }
        SetStopRequested(1);
    });
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    return ::sigaction(SIGINT, &action, nullptr) == 0 &&
           ::sigaction(SIGTERM, &action, nullptr) == 0;
}

} // namespace tickwin::common
