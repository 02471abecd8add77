#include "resources/resources.h"

#include <QDir>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void InitTickwinResources() {
    Q_INIT_RESOURCE(tickwin);
}

namespace tickwin::resources {

void Init() {
    static const bool done = (InitTickwinResources(), true);
    Q_UNUSED(done);
}

} // namespace tickwin::resources
