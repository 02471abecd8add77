#pragma once
// Opens a window of its own (one the user opens from the quote list and may close again) where
// PlaceBeside puts it, and keeps where the user leaves it: the next window opened through the
// same OwnWindowPlace, such as the same window closed and opened again within a Run, stands
// where the last one was. The frame the window manager gives the window is known only once it
// is on screen; until then the frame of the window it opens beside stands in for it.

#include <QPoint>
#include <QSize>
#include <memory>
#include <optional>

class QWidget;

namespace tickwin::common {

class OwnWindowPlace {
public:
    OwnWindowPlace();

    // Shows window (a top-level not yet shown) beside the window beside, its client area
    // content large; one already on screen is only raised and activated.
    void show(QWidget* window, const QWidget* beside, const QSize& content);

private:
    // The frame's corner where the user left the last window; shared with the watches of the
    // windows, which may outlive this.
    std::shared_ptr<std::optional<QPoint>> m_kept;
};

} // namespace tickwin::common
