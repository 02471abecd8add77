#pragma once
// A top-level window's size and place as the whole window's, frame included, the way they are
// designed and stored: the client area gets what the frame leaves. The frame a window manager
// puts around a window is known only once the window is on screen, so both are applied again then.

#include <QObject>
#include <QPoint>
#include <QSize>

class QWidget;

namespace tickwin::common {

class WholeFrame : public QObject {
public:
    // Owned by the window.
    explicit WholeFrame(QWidget* window);

    // In pixels; the window keeps it as its fixed size at every show and expose.
    void setWholeSize(const QSize& whole);
    // In pixels: the frame's corner goes there now, and once more at the window's first expose.
    void setWholePlace(const QPoint& place);

private:
    void applySize();
    void applyPlace();
    void exposed(bool exposed);

    QWidget* m_window;
    QSize m_whole;
    QPoint m_place;
    bool m_placePending = false;
    // Brings the native window's expose here: a widget is not sent its window's.
    QObject* m_exposeWatch = nullptr;
};

} // namespace tickwin::common
