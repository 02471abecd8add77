#pragma once
// The simulator's standard output: the listening line, then one line per request. Lines are
// written whole and flushed at once, since tests read them while the server runs.

#include <string>
#include <string_view>

namespace tickwin::brokersim {

void LogLine(const std::string& line);
// A request target cut before its query and made printable: bytes outside printable ASCII are
// written %XX so that no request can forge a log line.
std::string LoggablePath(std::string_view target);
// The same treatment for a whole target, query included.
std::string PrintableTarget(std::string_view target);

} // namespace tickwin::brokersim
