/*
 * Lists the live windows as plain pointers, which RegisterWindow adds and UnregisterWindow must
 * remove before they dangle. OpenWindows returns a separate list of guarded pointers.
 */
#include "browser/window_registry.h"

#include "browser/instance.h"
#include "browser/network.h"

namespace tickwin::browser {
namespace {

QList<Instance*>& Windows() {
    static QList<Instance*> windows;
    return windows;
}

} // namespace

QList<QPointer<Instance>> OpenWindows() {
    QList<QPointer<Instance>> open;
    for (Instance* instance : Windows())
        open.append(QPointer<Instance>(instance));
    return open;
}

void RegisterWindow(Instance* instance) {
    Windows().append(instance);
}

void UnregisterWindow(Instance* instance) {
    // Requires a real removal, so unregistering an unknown window leaves the cookies alone.
    if (Windows().removeAll(instance) > 0 && Windows().isEmpty())
        DropSessionCookies();
}

} // namespace tickwin::browser
