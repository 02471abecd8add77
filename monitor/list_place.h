#pragma once
// Where the quote list window is shown: as stored, unless the stored place would put the whole
// window outside every screen (a screen since unplugged), where no one could see or reach it.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace tickwin::monitor {

// In pixels: stored and designed are the whole window's top-left corner, size its whole size,
// screens the screens' geometries. A window that touches any screen stays exactly as stored;
// without any screen to go by the stored place stands too.
QPoint ShownListPlace(const QPoint& stored, const QSize& size, const std::vector<QRect>& screens,
                      const QPoint& designed);

} // namespace tickwin::monitor
