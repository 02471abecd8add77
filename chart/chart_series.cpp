/*
 * Prepares the data behind one code's chart: reads thinned to one day, the previous close worked
 * out from a price and its change, and the day's direction. DayPoints returns its points in time
 * order, and DayDirection counts on that order when it takes the last read as the newest price.
 * Days begin and end at midnight in Japan, whatever zone the reads' times carry.
 */
#include "chart/chart_series.h"

#include "market/calendar.h"
#include "quotes/price_direction.h"

#include <algorithm>

namespace tickwin::chart {

QString ChartTitle(const QString& code, const QString& name) {
    QString title = QStringLiteral(u"チャート ") + code;
    if (!name.isEmpty())
        title += u' ' + name;
    return title;
}

// A price of 1250 with a change of -30 gives 1280.
std::optional<quotes::Decimal> PreviousCloseOf(const quotes::ReadNumbers& numbers) {
    if (!numbers.price || !numbers.change)
        return std::nullopt;
    return quotes::Difference(*numbers.price, *numbers.change);
}

common::PriceDirection DayDirection(const ChartSeries& series) {
    if (series.reads.empty())
        return common::PriceDirection::Unknown;
    return quotes::DirectionOfMove(series.previousClose, series.reads.back().price);
}

std::vector<ChartPoint> DayPoints(std::vector<ChartPoint> reads, const QDate& day) {
    // Compared as seconds: a conversion to Japan time a point costs more than the rest together.
    const qint64 start = QDateTime(day, QTime(0, 0), market::JapanZone()).toSecsSinceEpoch();
    const qint64 end =
        QDateTime(day.addDays(1), QTime(0, 0), market::JapanZone()).toSecsSinceEpoch();
    std::erase_if(reads, [&](const ChartPoint& point) {
        // An invalid time counts as the second before the day, so the next line drops it.
        const qint64 at = point.time.isValid() ? point.time.toSecsSinceEpoch() : start - 1;
        return at < start || at >= end;
    });
    const auto earlier = [](const ChartPoint& a, const ChartPoint& b) {
        return a.time.toSecsSinceEpoch() < b.time.toSecsSinceEpoch();
    };
    // The stable sort keeps reads of one second in the order given, so the loop below lets the
    // last of them win.
    if (!std::is_sorted(reads.begin(), reads.end(), earlier))
        std::stable_sort(reads.begin(), reads.end(), earlier);
    std::vector<ChartPoint> points;
    points.reserve(reads.size());
    for (ChartPoint& point : reads) {
        if (!points.empty() &&
            points.back().time.toSecsSinceEpoch() == point.time.toSecsSinceEpoch())
            points.back() = std::move(point);
        else
            points.push_back(std::move(point));
    }
    return points;
}

QTime TimeOfDay(const ChartSeries& series, const QDateTime& time) {
    const qint64 start = QDateTime(series.day, QTime(0, 0), market::JapanZone()).toSecsSinceEpoch();
    const qint64 seconds = time.toSecsSinceEpoch() - start;
    if (seconds < 0 || seconds >= 24 * 60 * 60)
        return {};
    // At most 86399 seconds get here, so the milliseconds fit an int.
    return QTime::fromMSecsSinceStartOfDay(int(seconds * 1000));
}

} // namespace tickwin::chart
