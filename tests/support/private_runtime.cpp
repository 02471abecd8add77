/*
 * Points XDG_RUNTIME_DIR at a static temporary folder, made on the first call.
 */
#include "private_runtime.h"

#include <QFile>
#include <QTemporaryDir>

namespace tickwin::testing {

void UsePrivateRuntimeFolder() {
    static QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
}

} // namespace tickwin::testing
