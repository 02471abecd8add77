#pragma once
// The day's prices of one code as a small line picture: where its points go in a rectangle.

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <optional>
#include <vector>

namespace tickwin::monitor {

struct Sparkline {
    // One polyline per run of prices without a gap; a read without a price breaks the line.
    std::vector<QPolygonF> segments;
    double baselineY = 0; // the first price read
    QPointF high;         // the first highest and the first lowest price
    QPointF low;
    bool empty = true; // no price at all: nothing to draw
};

// Reads spread evenly from left to right (a single read in the middle), prices from the lowest
// at the bottom to the highest at the top (all equal: the middle line).
Sparkline SparklinePoints(const std::vector<std::optional<double>>& prices, const QRectF& area);

} // namespace tickwin::monitor
