#pragma once
// An event filter that hands one type of event to a function: the window services that react to
// a single event (a close to refuse, a show to prepare for, an expose to answer) are uses of it.

#include <QEvent>
#include <QObject>
#include <functional>

namespace tickwin::common {

class EventWatch : public QObject {
public:
    // Returns true to stop the event there, false to let it go on to its receiver.
    using Handler = std::function<bool(QObject* watched, QEvent* event)>;

    // Not installed yet: owner keeps it, and it may watch any object (a widget's native window,
    // which a widget outlives).
    EventWatch(QObject* owner, QEvent::Type type, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QEvent::Type m_type;
    Handler m_handler;
};

// Installs a watch on target, owned by it, unless target already has one of that name: the
// services that call this may be called again for the same window.
void WatchEvent(QObject* target, const QString& name, QEvent::Type type,
                EventWatch::Handler handler);

} // namespace tickwin::common
