#pragma once
// Where a chart's parts go in a picture of a given size: the day's panel with its time axis (the
// sessions side by side, the breaks between them left out), the weeks' panel with a day a slot,
// the price axes, their ticks spaced so that their labels never touch, and what the pointer
// stands on. Pixel maths only: the prices themselves stay exact in the series.

#include "chart/chart_series.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

namespace tickwin::chart {

struct Tick {
    double at = 0; // x for a time or a date, y for a price
    QString text;
    friend bool operator==(const Tick&, const Tick&) = default;
};

struct Panel {
    QRectF plot;
    double low = 0; // the prices at the bottom and the top of the plot, yen
    double high = 1;
    std::vector<Tick> priceTicks;
    std::vector<Tick> axisTicks;
};

struct ChartLayout {
    QRectF header; // the line above the day's panel
    Panel day;
    std::optional<Panel> weeks;
    std::vector<double> breaks; // x where a session ends and the next begins
};

ChartLayout LayoutChart(const ChartSeries& series, const QSizeF& size,
                        const QFontMetricsF& metrics);

// The x of a time of the day on the plot; nothing outside the sessions.
std::optional<double> TimeX(const QList<market::SessionHours>& sessions, const QRectF& plot,
                            const QTime& time);
// The time at an x of the plot, to the minute; nothing beside it.
std::optional<QTime> TimeAt(const QList<market::SessionHours>& sessions, const QRectF& plot,
                            double x);
double PriceY(const Panel& panel, double price);
double PriceAt(const Panel& panel, double y);
// The centre of day slot index of count.
double DayX(const QRectF& plot, int index, int count);

// The time (or the date) and the price under the pointer: "10:05  3,150円"; empty beside the
// plots.
QString PointerText(const ChartLayout& layout, const ChartSeries& series, const QPointF& at);

// "1301 極洋  3,150円  ▲+15  前日終値 3,135円": the last price, its change from the previous close
// with its mark, the previous close.
QString HeaderText(const ChartSeries& series);

// The price ticks for a range of prices in a height: steps of 1, 2 or 5 times a power of ten
// (from 0.1 yen), labels at least minGap apart, grouped yen ("3,150", "2,871.5").
std::vector<quotes::Decimal> PriceTickValues(double low, double high, double height, double minGap);

} // namespace tickwin::chart
