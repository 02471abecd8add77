#include "common/whole_frame.h"

#include "common/event_watch.h"

#include <QWidget>
#include <QWindow>

namespace tickwin::common {

WholeFrame::WholeFrame(QWidget* window) : QObject(window), m_window(window) {
    m_exposeWatch = new EventWatch(this, QEvent::Expose, [this](QObject* watched, QEvent*) {
        exposed(static_cast<QWindow*>(watched)->isExposed());
        return false;
    });
    // A window's native window may be made anew at each show (a change of its flags does so).
    WatchEvent(window, QStringLiteral("tickwin_wholeFrame"), QEvent::Show,
               [this](QObject*, QEvent*) {
                   // The frame of a window that was not on screen may have been unknown.
                   applySize();
                   if (m_window->windowHandle() != nullptr)
                       m_window->windowHandle()->installEventFilter(m_exposeWatch);
                   return false;
               });
}

void WholeFrame::setWholeSize(const QSize& whole) {
    m_whole = whole;
    m_window->winId(); // the native window knows its frame once it exists
    applySize();
}

void WholeFrame::setWholePlace(const QPoint& place) {
    // A top-level widget's position is that of its frame.
    m_place = place;
    m_placePending = true;
    m_window->move(place);
}

void WholeFrame::applySize() {
    if (m_whole.isEmpty())
        return;
    const QWindow* handle = m_window->windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    const QSize client(m_whole.width() - frame.left() - frame.right(),
                       m_whole.height() - frame.top() - frame.bottom());
    if (client != m_window->size() || m_window->minimumSize() != m_window->maximumSize())
        m_window->setFixedSize(client.expandedTo(QSize(1, 1)));
}

// Only at the first expose: afterwards the place is the user's, and an expose (a tooltip gone, a
// restore, another window moved away) must not take back where they moved it.
void WholeFrame::applyPlace() {
    if (!m_placePending)
        return;
    m_placePending = false;
    if (m_window->pos() != m_place)
        m_window->move(m_place);
}

void WholeFrame::exposed(bool exposed) {
    if (!m_window->isVisible())
        return;
    applySize();
    if (exposed)
        applyPlace();
}

} // namespace tickwin::common
