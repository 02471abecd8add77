/*
 * Sets the soft and the hard core-size limit to zero.
 */
#include "common/no_core_dumps.h"

#include <sys/resource.h>

namespace tickwin::common {

void DisableCoreDumps() {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
}

} // namespace tickwin::common
