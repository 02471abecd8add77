#pragma once
// This program's open browser windows, in the order they were created: what the program looks
// through to find its session window again by place and size.

#include <QList>
#include <QPointer>

namespace tickwin::browser {

class Instance;

QList<QPointer<Instance>> OpenWindows();

// Called by Instance only. When the last window goes, the session cookies go with it.
void RegisterWindow(Instance* instance);
void UnregisterWindow(Instance* instance);

} // namespace tickwin::browser
