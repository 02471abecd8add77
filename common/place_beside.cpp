#include "common/place_beside.h"

#include <algorithm>

namespace tickwin::common {

namespace {

// The window moved the least that puts it on the screen; its corner stays on the screen where
// the window is larger than it.
QRect OntoScreen(QRect window, const QRect& screen) {
    window.moveLeft(
        std::max(screen.left(), std::min(window.left(), screen.right() - window.width() + 1)));
    window.moveTop(
        std::max(screen.top(), std::min(window.top(), screen.bottom() - window.height() + 1)));
    return window;
}

} // namespace

QRect PlaceBeside(const QRect& screen, const QRect& beside, const QMargins& frame,
                  const QSize& content) {
    const QSize room(screen.width() - frame.left() - frame.right(),
                     screen.height() - frame.top() - frame.bottom());
    const QSize whole = content.boundedTo(room).expandedTo(QSize(1, 1)).grownBy(frame);
    if (beside.isEmpty()) {
        QRect centred(QPoint(), whole);
        centred.moveCenter(screen.center());
        return OntoScreen(centred, screen);
    }

    // A side is taken only where the whole window has room on it; along the list's edge the
    // window is moved onto the screen.
    struct Side {
        QPoint corner;
        bool horizontal;
    };
    const Side sides[] = {
        {{beside.right() + 1 + kBesideGap, beside.top()}, true},
        {{beside.left() - kBesideGap - whole.width(), beside.top()}, true},
        {{beside.left(), beside.bottom() + 1 + kBesideGap}, false},
        {{beside.left(), beside.top() - kBesideGap - whole.height()}, false},
    };
    for (const Side& side : sides) {
        const QRect place(side.corner, whole);
        const QRect onScreen = OntoScreen(place, screen);
        if (side.horizontal ? onScreen.left() == place.left() : onScreen.top() == place.top())
            return onScreen;
    }
    return OntoScreen(QRect(sides[0].corner, whole), screen);
}

} // namespace tickwin::common
