#pragma once
// Draws a chart: the same picture on a window, in a saved PNG and from tickwin-cli, with QPainter
// on whatever it paints (no widget needed).

#include "chart/chart_layout.h"
#include "chart/chart_series.h"
#include "common/rise_fall_colours.h"

#include <QColor>
#include <QImage>
#include <QSize>

class QPainter;

namespace tickwin::chart {

// What a chart is drawn at unless told otherwise.
inline constexpr QSize kChartSize(560, 420);
// The least that still holds both panels with two price ticks each.
inline constexpr QSize kLeastChartSize(320, 260);

struct ChartLook {
    QColor back;     // around the plots: the list window's background
    QColor plotBack; // the plots: the list's value cells
    QColor text;     // texts, axes, and the lines while the rise and fall are not coloured
    common::RiseFallMode riseFall = common::RiseFallMode::Off;
};

// The price lines' colour: the day's direction's when the mode is on, else the text colour.
QColor LineColour(const ChartLook& look, common::PriceDirection direction);
// The previous close's level line: half way between the text and the plot.
QColor LevelColour(const ChartLook& look);

// Paints the layout of the series onto painter, whose device is at least the layout's size.
void PaintChart(QPainter& painter, const ChartSeries& series, const ChartLayout& layout,
                const ChartLook& look);

// The chart as a picture of size (device-independent pixels; devicePixelRatio times as many).
QImage DrawChart(const ChartSeries& series, const QSize& size, const ChartLook& look,
                 qreal devicePixelRatio = 1);

} // namespace tickwin::chart
