/*
 * Turns a series and a picture size into pixel positions, and pointer positions back into times
 * and prices. LayoutChart fixes the margins first, then for each panel the plot, the price range
 * and the ticks, in that order, because each builds on the one before. TimeX and TimeAt are
 * inverses along the joined sessions, PriceY and PriceAt along a panel's range; the ticks and the
 * pointer's text go through them, so both agree on where a value stands. No state is held between
 * calls.
 */
#include "chart/chart_layout.h"

#include "holdings/holding_text.h"
#include "market/calendar.h"
#include "quotes/price_direction.h"

#include <algorithm>
#include <cmath>

namespace tickwin::chart {
namespace {

constexpr double kPad = 6; // around texts
constexpr double kPanelGap = 10;
constexpr double kDayShare = 0.62; // of the plots' height, with the weeks' panel

int Minutes(const QTime& time) {
    return time.hour() * 60 + time.minute();
}

// The length of the axis in minutes, breaks left out: 9:00 to 11:30 and 12:30 to 15:30 give 150 +
// 180 = 330. TimeX and TimeAt both scale by it.
double SessionMinutes(const QList<market::SessionHours>& sessions) {
    double total = 0;
    for (const market::SessionHours& session : sessions)
        total += session.open.secsTo(session.close) / 60.0;
    return total;
}

QString YenLabel(const quotes::Decimal& price) {
    return holdings::PriceText(price);
}

// A Decimal's unit here is a ten-thousandth of a yen, so 3150.5 becomes 31505000 units; rounding
// to the nearest hides the noise of the floating point.
quotes::Decimal DecimalOf(double yen) {
    return quotes::Decimal::FromUnits(quotes::Decimal::Units(std::llround(yen * 10000)));
}

// The range a panel's prices and its level take, padded so that no line runs along an edge.
std::pair<double, double> RangeOf(std::vector<double> prices) {
    // With no prices the range is still one yen high, because PriceY divides by it.
    if (prices.empty())
        return {0, 1};
    const auto [low, high] = std::minmax_element(prices.begin(), prices.end());
    double range = *high - *low;
    // Equal prices get a made-up range of 2 percent, at least one yen: a lone 3000 gives 60, and
    // with the padding the panel runs from 2995.2 to 3004.8.
    if (range <= 0)
        range = std::max(1.0, std::abs(*low) * 0.02);
    return {*low - range * 0.08, *high + range * 0.08};
}

std::vector<Tick> PriceTicks(const Panel& panel, const QFontMetricsF& metrics) {
    std::vector<Tick> ticks;
    for (const quotes::Decimal& value :
         PriceTickValues(panel.low, panel.high, panel.plot.height(), metrics.height() * 1.6))
        ticks.push_back({PriceY(panel, value.toDouble()), YenLabel(value)});
    return ticks;
}

// Session opens and the day's close first, then whole multiples of the step; a label that would
// touch one already placed is left out.
std::vector<Tick> TimeTicks(const QList<market::SessionHours>& sessions, const QRectF& plot,
                            const QFontMetricsF& metrics) {
    if (sessions.isEmpty())
        return {};
    // The smallest step whose labels fit is taken. With labels 52 wide and 330 minutes on 660
    // pixels, a minute is 2 pixels: 15 minutes take 30, too few, and 30 minutes take 60, so the
    // step is 30. When none fits, 240 stays.
    const double labelWidth = metrics.horizontalAdvance(QStringLiteral("00:00")) + kPad * 2;
    const double perMinute = plot.width() / std::max(1.0, SessionMinutes(sessions));
    int step = 240;
    for (int candidate : {5, 10, 15, 30, 60, 120, 240})
        if (candidate * perMinute >= labelWidth) {
            step = candidate;
            break;
        }
    // The order of this list is the priority: whichever time comes first keeps its place against
    // later ones that would touch it.
    std::vector<QTime> candidates;
    for (const market::SessionHours& session : sessions)
        candidates.push_back(session.open);
    candidates.push_back(sessions.last().close);
    for (const market::SessionHours& session : sessions)
        for (int minute = (Minutes(session.open) + step - 1) / step * step;
             minute <= Minutes(session.close); minute += step)
            candidates.push_back(QTime(minute / 60, minute % 60));
    std::vector<Tick> ticks;
    for (const QTime& time : candidates) {
        const std::optional<double> x = TimeX(sessions, plot, time);
        if (!x)
            continue;
        // This also settles the join of two sessions: 11:30 and 12:30 fall on the same x, and
        // 12:30, placed earlier as an open, keeps it.
        const bool touches = std::any_of(ticks.begin(), ticks.end(), [&](const Tick& tick) {
            return std::abs(tick.at - *x) < labelWidth;
        });
        if (!touches)
            ticks.push_back({*x, time.toString(QStringLiteral("H:mm"))});
    }
    // The ticks were placed by priority, so they are put back in order from left to right.
    std::sort(ticks.begin(), ticks.end(), [](const Tick& a, const Tick& b) { return a.at < b.at; });
    return ticks;
}

// Every k-th day from the latest back, k as small as keeps the labels apart.
std::vector<Tick> DateTicks(const std::vector<DayClose>& closes, const QRectF& plot,
                            const QFontMetricsF& metrics) {
    const int count = int(closes.size());
    if (count == 0)
        return {};
    const double labelWidth = metrics.horizontalAdvance(QStringLiteral("12/31")) + kPad * 2;
    const double slot = plot.width() / count;
    // With 20 days on 600 pixels a slot is 30 wide; labels 45 wide then need every second day,
    // counted back from the latest so that it always has its label.
    const int every = std::max(1, int(std::ceil(labelWidth / slot)));
    std::vector<Tick> ticks;
    for (int i = count - 1; i >= 0; i -= every)
        ticks.push_back(
            {DayX(plot, i, count), closes[size_t(i)].day.toString(QStringLiteral("M/d"))});
    std::reverse(ticks.begin(), ticks.end());
    return ticks;
}

} // namespace

std::vector<quotes::Decimal> PriceTickValues(double low, double high, double height,
                                             double minGap) {
    std::vector<quotes::Decimal> values;
    if (!(high > low) || height <= 0)
        return values;
    // A range of 100 yen on 200 pixels with a gap of 20 allows 10 steps, so a step must be at
    // least 10 yen. The list below grows 0.1, 0.2, 0.5, 1, 2, 5, 10 and stops there.
    const double most = std::max(1.0, std::floor(height / minGap));
    const double rough = (high - low) / most;
    // In ten-thousandths of a yen: 0.1 yen, 0.2, 0.5, 1, 2, 5, ...
    std::vector<quotes::Decimal::Units> steps{1000};
    // Every third turn makes a 2 into a 5, halving before multiplying so that it stays whole; the
    // others double. The count of 40 bounds the list whatever the range.
    for (int i = 0; double(steps.back()) / 10000 < rough && i < 40; ++i)
        steps.push_back(i % 3 == 1 ? steps.back() / 2 * 5 : steps.back() * 2);
    // Rounded inwards, so that no tick lies outside the panel.
    const auto lowUnits = quotes::Decimal::Units(std::ceil(low * 10000));
    const auto highUnits = quotes::Decimal::Units(std::floor(high * 10000));
    // A step finer than the gap asks for where the coarser one leaves fewer than two ticks.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        values.clear();
        // Integer division cuts towards zero, so a positive low usually lands below the range and
        // is lifted by one step: 2995.2 with a step of 10 gives 2990, then 3000. A negative low is
        // already rounded up.
        quotes::Decimal::Units first = lowUnits / *step * *step;
        if (first < lowUnits)
            first += *step;
        for (quotes::Decimal::Units at = first; at <= highUnits; at += *step)
            values.push_back(quotes::Decimal::FromUnits(at));
        // If even the finest step gives fewer than two ticks, the values found with it are
        // returned as they are.
        if (values.size() >= 2)
            break;
    }
    return values;
}

std::optional<double> TimeX(const QList<market::SessionHours>& sessions, const QRectF& plot,
                            const QTime& time) {
    const double total = SessionMinutes(sessions);
    // A total of zero also covers an empty list of sessions, and keeps the division below from
    // dividing by zero.
    if (total <= 0 || !time.isValid())
        return std::nullopt;
    double before = 0;
    for (const market::SessionHours& session : sessions) {
        // Both ends of a session belong to it. 13:00 stands 150 + 30 = 180 minutes along an axis
        // of 330, which is 360 pixels into a plot 660 wide.
        if (time >= session.open && time <= session.close)
            return plot.left() + (before + session.open.secsTo(time) / 60.0) / total * plot.width();
        before += session.open.secsTo(session.close) / 60.0;
    }
    return std::nullopt;
}

std::optional<QTime> TimeAt(const QList<market::SessionHours>& sessions, const QRectF& plot,
                            double x) {
    const double total = SessionMinutes(sessions);
    if (total <= 0 || x < plot.left() || x > plot.right())
        return std::nullopt;
    double minutes = (x - plot.left()) / plot.width() * total;
    for (const market::SessionHours& session : sessions) {
        const double length = session.open.secsTo(session.close) / 60.0;
        // At the join the earlier session wins, so the shared x reads as 11:30, not 12:30.
        if (minutes <= length)
            return session.open.addSecs(int(std::lround(minutes)) * 60);
        minutes -= length;
    }
    // Reached only when rounding leaves a trace of a minute over at the right edge; a total above
    // zero means that there is a last session.
    return sessions.last().close;
}

// Pixels count downwards and prices upwards, hence the distance from the bottom. The panel's high
// must differ from its low, which RangeOf sees to.
double PriceY(const Panel& panel, double price) {
    return panel.plot.bottom() -
           (price - panel.low) / (panel.high - panel.low) * panel.plot.height();
}

double PriceAt(const Panel& panel, double y) {
    return panel.low + (panel.plot.bottom() - y) / panel.plot.height() * (panel.high - panel.low);
}

// Half a slot in from the left: 20 days on 600 pixels put the first at 15 and the last at 585. A
// count of zero is treated as one.
double DayX(const QRectF& plot, int index, int count) {
    return plot.left() + (index + 0.5) * plot.width() / std::max(1, count);
}

ChartLayout LayoutChart(const ChartSeries& series, const QSizeF& size,
                        const QFontMetricsF& metrics) {
    std::vector<double> dayPrices, weekPrices;
    for (const ChartPoint& point : series.reads)
        dayPrices.push_back(point.price.toDouble());
    // The previous close takes part in the range, so its level lies inside the plot even when all
    // reads are far from it.
    if (series.previousClose)
        dayPrices.push_back(series.previousClose->toDouble());
    for (const DayClose& close : series.closes)
        weekPrices.push_back(close.close.toDouble());

    // The price labels' room: the widest a label of either range can be, that of the largest
    // price with a place more.
    double largest = 0;
    for (const std::vector<double>* prices : {&dayPrices, &weekPrices})
        for (double price : *prices)
            largest = std::max(largest, std::abs(price));
    const double labelWidth =
        metrics.horizontalAdvance(YenLabel(DecimalOf(largest * 1.1)) + QStringLiteral(".0"));
    // Both panels share this left edge and the width below, so their plots line up.
    const double left = labelWidth + kPad * 2;
    const double line = metrics.height() + kPad;
    // Room for the last mark and for half the last time label, which stands centred on the edge.
    const double right = metrics.horizontalAdvance(QStringLiteral("00:00")) / 2 + kPad;
    // The minimum of 10 here and in the heights keeps the plots from collapsing, as the
    // conversions divide by their size; a very small picture is then overrun.
    const double width = std::max(10.0, size.width() - left - right);

    ChartLayout layout;
    layout.header = QRectF(kPad, 0, std::max(0.0, size.width() - kPad * 2), line);
    const double plotsTop = line + kPad;
    // Each panel needs a line of text below it for its axis. At a height of 400 with lines of 20,
    // plotsTop is 26 and the room 400 - 26 - 40 - 10 = 324, of which the day gets about 201 and
    // the weeks 123.
    const double room = size.height() - plotsTop - line * (series.weeksShown ? 2 : 1) -
                        (series.weeksShown ? kPanelGap : 0);
    const double dayHeight = std::max(10.0, series.weeksShown ? room * kDayShare : room);
    layout.day.plot = QRectF(left, plotsTop, width, dayHeight);
    // The range must be known before the ticks, since PriceTicks places them with PriceY on this
    // same panel.
    std::tie(layout.day.low, layout.day.high) = RangeOf(dayPrices);
    layout.day.priceTicks = PriceTicks(layout.day, metrics);
    layout.day.axisTicks = TimeTicks(series.sessions, layout.day.plot, metrics);
    // Starts at the second session: a break is marked at the open that follows it, the same x as
    // the close before.
    for (qsizetype i = 1; i < series.sessions.size(); ++i)
        if (const std::optional<double> x =
                TimeX(series.sessions, layout.day.plot, series.sessions[i].open))
            layout.breaks.push_back(*x);

    if (series.weeksShown) {
        Panel weeks;
        weeks.plot = QRectF(left, layout.day.plot.bottom() + line + kPanelGap, width,
                            std::max(10.0, room - dayHeight));
        std::tie(weeks.low, weeks.high) = RangeOf(weekPrices);
        weeks.priceTicks = PriceTicks(weeks, metrics);
        weeks.axisTicks = DateTicks(series.closes, weeks.plot, metrics);
        layout.weeks = weeks;
    }
    return layout;
}

QString PointerText(const ChartLayout& layout, const ChartSeries& series, const QPointF& at) {
    // To a tenth of a yen: finer than a pixel is at any size a window has.
    const auto price = [](const Panel& panel, double y) {
        // A tenth of a yen is 1000 units: 3150.04 rounds to 31500 tenths, then 31500000 units,
        // shown as 3150 yen.
        const auto tenths = quotes::Decimal::Units(std::llround(PriceAt(panel, y) * 10));
        return YenLabel(quotes::Decimal::FromUnits(tenths * 1000)) + QStringLiteral(u"円");
    };
    if (layout.day.plot.contains(at)) {
        const std::optional<QTime> time = TimeAt(series.sessions, layout.day.plot, at.x());
        if (!time)
            return {};
        return time->toString(QStringLiteral("H:mm")) + QStringLiteral("  ") +
               price(layout.day, at.y());
    }
    if (layout.weeks && layout.weeks->plot.contains(at) && !series.closes.empty()) {
        const int count = int(series.closes.size());
        // The right edge counts as inside the plot and would give an index equal to count, so the
        // result is held to the last slot.
        const int index = std::clamp(
            int((at.x() - layout.weeks->plot.left()) / layout.weeks->plot.width() * count), 0,
            count - 1);
        return series.closes[size_t(index)].day.toString(QStringLiteral("M/d")) +
               QStringLiteral("  ") + price(*layout.weeks, at.y());
    }
    return {};
}

QString HeaderText(const ChartSeries& series) {
    QStringList parts{series.name.isEmpty() ? series.code : series.code + u' ' + series.name};
    if (!series.reads.empty())
        parts << YenLabel(series.reads.back().price) + QStringLiteral(u"円");
    // The change needs both a read and a previous close, and is left out when no difference comes
    // back; the previous close itself is still shown below.
    if (series.previousClose && !series.reads.empty())
        if (const std::optional<quotes::Decimal> change =
                quotes::Difference(series.reads.back().price, *series.previousClose)) {
            QString text = holdings::PriceText(*change);
            if (*change > quotes::Decimal())
                text.prepend(u'+');
            parts << common::DirectionMark(quotes::DirectionOf(change)) + text;
        }
    if (series.previousClose)
        parts << QStringLiteral(u"前日終値 ") + YenLabel(*series.previousClose) +
                     QStringLiteral(u"円");
    return parts.join(QStringLiteral("  "));
}

} // namespace tickwin::chart
