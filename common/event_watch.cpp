/*
 * Filters one event type through a handler and lets the others pass; as a child of its owner, a
 * watch is deleted with it.
 */
#include "common/event_watch.h"

namespace tickwin::common {

EventWatch::EventWatch(QObject* owner, QEvent::Type type, Handler handler)
    : QObject(owner), m_type(type), m_handler(std::move(handler)) {}

bool EventWatch::eventFilter(QObject* watched, QEvent* event) {
    return event->type() == m_type && m_handler(watched, event);
}

void WatchEvent(QObject* target, const QString& name, QEvent::Type type,
                EventWatch::Handler handler) {
    // The name alone identifies a watch: on a repeated call the first handler stays and the new
    // one is dropped.
    if (target == nullptr ||
        target->findChild<EventWatch*>(name, Qt::FindDirectChildrenOnly) != nullptr)
        return;
    auto* watch = new EventWatch(target, type, std::move(handler));
    watch->setObjectName(name);
    target->installEventFilter(watch);
}

} // namespace tickwin::common
