#pragma once
// Draws the day's prices of one code as a small picture for the row's tooltip.

#include <QPixmap>
#include <QSize>
#include <optional>
#include <vector>

namespace tickwin::monitor {

// The line over the reads, the first price as a dotted baseline, the high marked red and the
// low blue, on white; a picture with nothing drawn on it when no read gave a price. size is in
// device-independent pixels; the picture has devicePixelRatio times as many, so that it stays
// sharp on a scaled screen.
QPixmap DrawSparkline(const std::vector<std::optional<double>>& prices, const QSize& size,
                      qreal devicePixelRatio = 1);

inline const QColor kSparklineLine(0x20, 0x20, 0x80);
inline const QColor kSparklineHigh(0xD0, 0x00, 0x00);
inline const QColor kSparklineLow(0x00, 0x40, 0xD0);
inline const QColor kSparklineBaseline(0xA0, 0xA0, 0xA0);

} // namespace tickwin::monitor
