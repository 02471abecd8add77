#include "common/program_end.h"

#include <cstdio>
#include <unistd.h>

namespace tickwin::common {

namespace {
std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}
} // namespace

void EndProgram() {
    if (Handler()) {
        Handler()();
        return;
    }
    std::fflush(nullptr);
    _exit(0);
}
void SetEndProgramHandler(std::function<void()> handler) {
    Handler() = std::move(handler);
}
bool AnotherInstanceRunning() {
    return false;
}

} // namespace tickwin::common
