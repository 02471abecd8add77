/*
 * Renders the geometry from SparklinePoints into a pixmap from back to front: white ground, dotted
 * baseline, price line, then the two marks on top.
 */
#include "monitor/sparkline_painter.h"

#include "monitor/sparkline.h"

#include <QPainter>

namespace tickwin::monitor {
namespace {
constexpr qreal kMarkRadius = 2.5;
constexpr qreal kInset = 4; // room for the marks at the edges
} // namespace

QPixmap DrawSparkline(const std::vector<std::optional<double>>& prices, const QSize& size,
                      qreal devicePixelRatio) {
    // A size of 160 by 40 at ratio 2 gives 320 by 80 pixels; with the ratio set on the pixmap, the
    // drawing below stays in device-independent units.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::white);
    const QRectF area =
        QRectF(QPointF(0, 0), QSizeF(size)).adjusted(kInset, kInset, -kInset, -kInset);
    const Sparkline line = SparklinePoints(prices, area);
    if (line.empty)
        return pixmap;

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kSparklineBaseline, 1, Qt::DotLine));
    painter.drawLine(QPointF(area.left(), line.baselineY), QPointF(area.right(), line.baselineY));

    painter.setPen(QPen(kSparklineLine, 1.5));
    for (const QPolygonF& segment : line.segments) {
        // A lone read between gaps has no second point to join, so it is drawn as a dot.
        if (segment.size() == 1)
            painter.drawPoint(segment.front());
        else
            painter.drawPolyline(segment);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSparklineHigh);
    painter.drawEllipse(line.high, kMarkRadius, kMarkRadius);
    // Drawn last, the low mark covers the high one when all prices are equal.
    painter.setBrush(kSparklineLow);
    painter.drawEllipse(line.low, kMarkRadius, kMarkRadius);
    return pixmap;
}

} // namespace tickwin::monitor
