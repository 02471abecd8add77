/*
 * Writes whole log lines to standard output under one mutex, so lines from concurrent threads do
 * not mix, and makes request text printable for them.
 */
#include "request_log.h"

#include <cstdio>
#include <mutex>

namespace tickwin::brokersim {

namespace {
std::mutex gLogMutex;
}

void LogLine(const std::string& line) {
    std::lock_guard lock(gLogMutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::string PrintableTarget(std::string_view target) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : target) {
        // Space and backslash are encoded too, but a percent sign passes unchanged, so a raw
        // newline and a literal "%0A" look alike.
        if (c > 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string LoggablePath(std::string_view target) {
    return PrintableTarget(target.substr(0, target.find('?')));
}

} // namespace tickwin::brokersim
