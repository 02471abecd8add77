/*
 * Turns a list of optional prices into drawable geometry in two passes: one finds the first,
 * lowest and highest price, the other maps prices to points and cuts the line at gaps.
 */
#include "monitor/sparkline.h"

#include <algorithm>

namespace tickwin::monitor {

Sparkline SparklinePoints(const std::vector<std::optional<double>>& prices, const QRectF& area) {
    Sparkline line;
    std::optional<double> first, lowest, highest;
    for (const std::optional<double>& price : prices) {
        if (!price)
            continue;
        if (!first)
            first = price;
        lowest = std::min(lowest.value_or(*price), *price);
        highest = std::max(highest.value_or(*price), *price);
    }
    if (!first)
        return line;
    line.empty = false;

    const double range = *highest - *lowest;
    const auto y = [&](double price) {
        if (range <= 0)
            return area.center().y();
        // Qt's y grows downwards, hence the subtraction: with prices from 100 to 200 and a height
        // of 32, 150 lies 16 above the bottom.
        return area.bottom() - (price - *lowest) / range * area.height();
    };
    const qsizetype count = qsizetype(prices.size());
    const auto x = [&](qsizetype i) {
        if (count == 1)
            return area.center().x();
        // Gaps keep their place: of five reads the third stands at half the width even if the
        // second has no price.
        return area.left() + area.width() * double(i) / double(count - 1);
    };

    line.baselineY = y(*first);
    bool highSeen = false, lowSeen = false;
    QPolygonF segment;
    for (qsizetype i = 0; i < count; ++i) {
        const std::optional<double>& price = prices[size_t(i)];
        if (!price) {
            // The check keeps consecutive gaps, or a gap at the start, from adding empty segments.
            if (!segment.isEmpty())
                line.segments.push_back(std::exchange(segment, {}));
            continue;
        }
        const QPointF point(x(i), y(*price));
        segment << point;
        // Exact comparison works because the extremes are copies of these same values.
        if (!highSeen && *price == *highest) {
            line.high = point;
            highSeen = true;
        }
        if (!lowSeen && *price == *lowest) {
            line.low = point;
            lowSeen = true;
        }
    }
    if (!segment.isEmpty())
        line.segments.push_back(segment);
    return line;
}

} // namespace tickwin::monitor
