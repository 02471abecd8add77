#include "common/own_window_place.h"

#include "common/place_beside.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace tickwin::common {

namespace {

QMargins FrameOf(const QWidget* window) {
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    return handle ? handle->frameMargins() : QMargins();
}

// One window's place from its first show on: applied with a frame that stands in for its own,
// again with its own once the window manager has framed it, and kept when it is hidden.
class Placement : public QObject {
public:
    Placement(QWidget* window, const QWidget* beside, const QSize& content,
              std::shared_ptr<std::optional<QPoint>> kept)
        : QObject(window), m_window(window), m_beside(beside), m_content(content),
          m_startKept(*kept), m_kept(std::move(kept)) {
        window->installEventFilter(this);
        apply(FrameOf(beside));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Show) {
            // A window's native window may be made anew at a show.
            if (m_window->windowHandle())
                m_window->windowHandle()->installEventFilter(this);
        } else if (watched == m_window && event->type() == QEvent::Hide) {
            *m_kept = m_window->pos();
        } else if (event->type() == QEvent::Expose && m_firstExpose &&
                   static_cast<QWindow*>(watched)->isExposed()) {
            // Only the first: afterwards the place is the user's.
            m_firstExpose = false;
            apply(FrameOf(m_window));
        }
        return false;
    }

private:
    // The whole window for a frame: where the user left the last one, or beside the other.
    void apply(const QMargins& frame) {
        const QScreen* screen = m_beside ? m_beside->screen() : QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect();
        QRect whole =
            PlaceBeside(area, m_beside ? m_beside->frameGeometry() : QRect(), frame, m_content);
        if (m_startKept)
            whole.moveTopLeft(*m_startKept);
        const QSize client = whole.size().shrunkBy(frame);
        if (m_window->size() != client)
            m_window->resize(client);
        // A top-level widget's position is that of its frame.
        if (m_window->pos() != whole.topLeft())
            m_window->move(whole.topLeft());
    }

    QWidget* m_window;
    QPointer<const QWidget> m_beside;
    QSize m_content;
    std::optional<QPoint> m_startKept;
    std::shared_ptr<std::optional<QPoint>> m_kept;
    bool m_firstExpose = true;
};

} // namespace

OwnWindowPlace::OwnWindowPlace() : m_kept(std::make_shared<std::optional<QPoint>>()) {}

void OwnWindowPlace::show(QWidget* window, const QWidget* beside, const QSize& content) {
    if (window->isVisible()) {
        window->raise();
        window->activateWindow();
        return;
    }
    // A window hidden and shown again keeps its own place, as any window does.
    static const char* const kPlaced = "tickwin_ownWindowPlaced";
    if (!window->property(kPlaced).toBool()) {
        window->setProperty(kPlaced, true);
        new Placement(window, beside, content, m_kept);
    }
    window->show();
    window->raise();
}

} // namespace tickwin::common
