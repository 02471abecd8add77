#include "common/stop_signals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace tickwin::common {
namespace {

int g_stopPipe[2] = {-1, -1};

void OnStopSignal(int) {
    const int saved = errno;
    const char byte = 1;
    (void)::write(g_stopPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

bool CatchStopSignals() {
    if (::pipe2(g_stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    return ::sigaction(SIGINT, &action, nullptr) == 0 &&
           ::sigaction(SIGTERM, &action, nullptr) == 0;
}

bool StopSignalled(int timeoutMs) {
    pollfd fd{g_stopPipe[0], POLLIN, 0};
    return ::poll(&fd, 1, timeoutMs) > 0;
}

} // namespace tickwin::common
