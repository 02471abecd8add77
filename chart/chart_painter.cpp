/*
 * Paints a series at the positions a ChartLayout gives, onto a caller's painter or, through
 * DrawChart, into a new image. Each panel is painted from the back forwards: ground, grid, frame
 * and labels, then the price line and its marks, with the day's breaks and previous close in
 * between. The layout must come from the same series, and from the metrics of the painter's font,
 * or the lines and labels will not match their places.
 */
#include "chart/chart_painter.h"

#include "market/calendar.h"
#include "quotes/price_direction.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace tickwin::chart {
namespace {

constexpr qreal kLastMarkRadius = 3.5;
constexpr qreal kTickLength = 4;

// A share of 0 gives a, a share of 1 gives b. Black mixed into white at 0.15 gives 255 - 38.25 +
// 0.5, cut to 217; the half makes the cut a rounding.
QColor Between(const QColor& a, const QColor& b, double share) {
    const QColor x = a.toRgb(), y = b.toRgb();
    const auto mix = [share](int p, int q) { return int(p + (q - p) * share + 0.5); };
    return QColor(mix(x.red(), y.red()), mix(x.green(), y.green()), mix(x.blue(), y.blue()));
}

// A one-pixel line on the pixel row or column the position falls in, not smeared over two.
qreal OnPixel(double at) {
    // Pixel centres lie at halves: 120.7 becomes 120.5, the middle of pixel 120.
    return std::floor(at) + 0.5;
}

void PaintPanelFrame(QPainter& painter, const Panel& panel, const ChartLook& look,
                     const QFontMetricsF& metrics) {
    // Left off for the whole frame so that its lines stay sharp; PaintChart turns it on again for
    // the price line after each call.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(panel.plot, look.plotBack);
    const QColor grid = Between(look.plotBack, look.text, 0.15);
    painter.setPen(QPen(grid, 1));
    // The grid goes first, so the frame drawn after it covers the ends of its lines.
    for (const Tick& tick : panel.priceTicks)
        painter.drawLine(QPointF(panel.plot.left(), OnPixel(tick.at)),
                         QPointF(panel.plot.right(), OnPixel(tick.at)));
    painter.setPen(QPen(look.text, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(panel.plot);
    for (const Tick& tick : panel.priceTicks) {
        painter.drawLine(QPointF(panel.plot.left() - kTickLength, OnPixel(tick.at)),
                         QPointF(panel.plot.left(), OnPixel(tick.at)));
        // The box ends 3 pixels short of the tick mark and is centred on the price's exact y, so
        // right-aligned labels line up beside the axis.
        const QRectF box(0, tick.at - metrics.height() / 2, panel.plot.left() - kTickLength - 3,
                         metrics.height());
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, tick.text);
    }
    for (const Tick& tick : panel.axisTicks) {
        painter.drawLine(QPointF(OnPixel(tick.at), panel.plot.bottom()),
                         QPointF(OnPixel(tick.at), panel.plot.bottom() + kTickLength));
        const double width = metrics.horizontalAdvance(tick.text) + 2;
        painter.drawText(
            QRectF(tick.at - width / 2, panel.plot.bottom() + kTickLength, width, metrics.height()),
            Qt::AlignCenter, tick.text);
    }
}

// A line through the points, segment by segment: stroked as one polyline, a line that crosses
// itself often (a price going up and down each read) costs a hundred times as much.
void DrawLine(QPainter& painter, const QPolygonF& points) {
    std::vector<QLineF> segments;
    // An empty polygon would give -1, which as a size_t is a huge number; the maximum makes it
    // zero.
    segments.reserve(size_t(std::max<qsizetype>(0, points.size() - 1)));
    for (qsizetype i = 1; i < points.size(); ++i)
        segments.emplace_back(points[i - 1], points[i]);
    painter.drawLines(segments.data(), int(segments.size()));
}

} // namespace

QColor LineColour(const ChartLook& look, common::PriceDirection direction) {
    // A direction without a colour of its own falls back to the text colour.
    return common::DirectionColour(look.riseFall, direction, look.plotBack).value_or(look.text);
}

QColor LevelColour(const ChartLook& look) {
    return Between(look.text, look.plotBack, 0.5);
}

void PaintChart(QPainter& painter, const ChartSeries& series, const ChartLayout& layout,
                const ChartLook& look) {
    const QFontMetricsF metrics(painter.font());
    // Paired with the restore at the end, so the caller gets back its pen, brush, clip and render
    // hints.
    painter.save();
    painter.setPen(QPen(look.text, 1));
    painter.drawText(layout.header, Qt::AlignLeft | Qt::AlignVCenter, HeaderText(series));

    PaintPanelFrame(painter, layout.day, look, metrics);
    const QColor line = LineColour(look, DayDirection(series));
    // The breaks between the sessions, so the joined axis does not read as one stretch.
    painter.setPen(QPen(Between(look.plotBack, look.text, 0.35), 1, Qt::DotLine));
    for (double x : layout.breaks)
        painter.drawLine(QPointF(OnPixel(x), layout.day.plot.top()),
                         QPointF(OnPixel(x), layout.day.plot.bottom()));
    // Drawn before the price line, which then lies over it, and kept a pixel short at both ends to
    // leave the frame whole.
    if (series.previousClose) {
        const qreal y = OnPixel(PriceY(layout.day, series.previousClose->toDouble()));
        painter.setPen(QPen(LevelColour(look), 1, Qt::DashLine));
        painter.drawLine(QPointF(layout.day.plot.left() + 1, y),
                         QPointF(layout.day.plot.right() - 1, y));
    }

    // One polyline a session: a point outside every session is not drawn, and no line joins
    // the morning to the afternoon.
    painter.setClipRect(layout.day.plot);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(line, 1.5, Qt::SolidLine, Qt::SquareCap));
    std::optional<QPointF> last;
    for (const market::SessionHours& session : series.sessions) {
        QPolygonF polyline;
        for (const ChartPoint& point : series.reads) {
            const QTime time = TimeOfDay(series, point.time);
            if (!time.isValid() || time < session.open || time > session.close)
                continue;
            const std::optional<double> x = TimeX(series.sessions, layout.day.plot, time);
            if (x)
                polyline << QPointF(*x, PriceY(layout.day, point.price.toDouble()));
        }
        // A single read makes no segment and DrawLine would draw nothing, so it is set as a point.
        if (polyline.size() == 1)
            painter.drawPoint(polyline.front());
        else
            DrawLine(painter, polyline);
        // Later sessions overwrite it, so the mark ends on the last session that has a read; a
        // session without one leaves it alone.
        if (!polyline.isEmpty())
            last = polyline.back();
    }
    if (last) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(line);
        painter.drawEllipse(*last, kLastMarkRadius, kLastMarkRadius);
    }
    painter.setClipping(false);

    if (layout.weeks) {
        const Panel& weeks = *layout.weeks;
        PaintPanelFrame(painter, weeks, look, metrics);
        // The same count and DayX place the date ticks, so each dot stands above its own date.
        const int count = int(series.closes.size());
        QPolygonF polyline;
        for (int i = 0; i < count; ++i)
            polyline << QPointF(DayX(weeks.plot, i, count),
                                PriceY(weeks, series.closes[size_t(i)].close.toDouble()));
        painter.setRenderHint(QPainter::Antialiasing, true);
        // The closes run from oldest to newest, so the colour tells the move over the whole span;
        // fewer than two closes show no move and take the text colour.
        const QColor weeksLine =
            count >= 2 ? LineColour(look, quotes::DirectionOfMove(series.closes[0].close,
                                                                  series.closes.back().close))
                       : look.text;
        painter.setPen(QPen(weeksLine, 1.5));
        DrawLine(painter, polyline);
        painter.setPen(Qt::NoPen);
        painter.setBrush(weeksLine);
        // A dot on each close also keeps a lone close visible, for which no line is drawn.
        for (const QPointF& point : polyline)
            painter.drawEllipse(point, 2, 2);
    }
    painter.restore();
}

QImage DrawChart(const ChartSeries& series, const QSize& size, const ChartLook& look,
                 qreal devicePixelRatio) {
    // The image holds device pixels while the painter works in the size asked for: 400 by 300 at a
    // ratio of 2 gives 800 by 600 pixels, still laid out as 400 by 300. The ratio is therefore set
    // before the painter is opened.
    QImage image(size * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    // A new QImage holds undefined pixels, and the panels cover only part of it.
    image.fill(look.back);
    QPainter painter(&image);
    PaintChart(painter, series, LayoutChart(series, QSizeF(size), QFontMetricsF(painter.font())),
               look);
    return image;
}

} // namespace tickwin::chart
