#pragma once
// Platform-specific (POSIX setrlimit): keeps the process from leaving a core dump, which could
// hold a password typed into the program. Both programs call it first thing in main().

namespace tickwin::common {

void DisableCoreDumps();

} // namespace tickwin::common
