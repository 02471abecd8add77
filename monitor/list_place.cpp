/*
 * Overlap of a single pixel with one screen is enough to keep the stored corner.
 */
#include "monitor/list_place.h"

#include <algorithm>

namespace tickwin::monitor {

QPoint ShownListPlace(const QPoint& stored, const QSize& size, const std::vector<QRect>& screens,
                      const QPoint& designed) {
    if (screens.empty())
        return stored;
    // Qt counts a null rectangle as intersecting nothing, so a 0 by 0 size would send even a
    // visible window to its designed place.
    const QRect window(stored, size.expandedTo(QSize(1, 1)));
    const bool seen = std::any_of(screens.begin(), screens.end(),
                                  [&](const QRect& screen) { return screen.intersects(window); });
    return seen ? stored : designed;
}

} // namespace tickwin::monitor
