#pragma once
// "チャート 1301 極洋": the chart of one code in a window of its own, beside the quote list. It
// follows the reads it is given, shows the time and the price under the pointer, keeps its ticks
// readable at any size, and saves what it shows as PNG from its context menu.

#include "chart/chart_layout.h"
#include "chart/chart_painter.h"
#include "chart/chart_series.h"

#include <QPointF>
#include <QWidget>
#include <optional>

namespace tickwin::chart {

inline const QString kChartMenuCaption = QStringLiteral(u"チャート…");
inline const QString kSaveChartCaption = QStringLiteral(u"PNG で保存…");

class ChartWindow : public QWidget {
    Q_OBJECT
public:
    // Above all other windows and as translucent as list is, in the look's colours.
    ChartWindow(const ChartLook& look, QWidget* list);

    void setSeries(ChartSeries series);
    void setLook(const ChartLook& look);
    const ChartSeries& series() const { return m_series; }
    const ChartLayout& layout() const { return m_layout; }
    // What the window shows, at its size, as a PNG file; false when it could not be written.
    bool savePng(const QString& path) const;
    // The time (or date) and price under the pointer; empty when it is beside the plots.
    QString pointerText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void relayout();
    void askWhereToSave();

    ChartLook m_look;
    ChartSeries m_series;
    ChartLayout m_layout;
    std::optional<QPointF> m_pointer;
};

} // namespace tickwin::chart
