#pragma once
// Waiting for a browser instance's page: blocks in a local event loop, so windows keep
// working and no processor time is spent, until the page is complete or the time is up.

#include <chrono>

namespace tickwin::browser {

class Instance;

// True when the instance is not busy and its ready state is 4 (a failed load completes too:
// check loadFailed()). False when the timeout ran out first or the instance was quit meanwhile
// (it may then be gone: hold a QPointer), and when the application is quitting, which also
// requests a stop. A timeout of zero or less only looks at the state.
bool PageWait(Instance& instance, std::chrono::milliseconds timeout);

} // namespace tickwin::browser
