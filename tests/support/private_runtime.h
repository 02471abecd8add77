#pragma once
// A runtime folder of the test program's own, so no instance lock of a program or test running
// beside it is ever seen.

namespace tickwin::testing {

// Call once, before the first window loads. The folder lives until the program's exit, after
// the instance lock is released.
void UsePrivateRuntimeFolder();

} // namespace tickwin::testing
