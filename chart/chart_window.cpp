/*
 * Shows one chart from stored state and repaints it whenever that state changes. A new series or
 * window size recomputes the layout first, while a new look or pointer position only asks for a
 * repaint. Painting draws the stored layout and then the cross and its text over it; saving draws
 * the series afresh, so the picture has no cross.
 */
#include "chart/chart_window.h"

#include "common/messages.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardPaths>

namespace tickwin::chart {

ChartWindow::ChartWindow(const ChartLook& look, QWidget* list)
    : QWidget(list, Qt::Window), m_look(look) {
    setObjectName(QStringLiteral("ChartWindow"));
    // Closing deletes the window, so a plain pointer kept to it dangles from then on.
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt no longer clears the background, so paintEvent has to fill the whole window itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a mouse button is held down.
    setMouseTracking(true);
    setMinimumSize(kLeastChartSize);
    resize(kChartSize);
    // Kept above as the list is (MakeTopmost would show it before it is placed).
    if (list && list->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        setWindowFlag(Qt::WindowStaysOnTopHint);
    if (list)
        setWindowOpacity(list->windowOpacity());
}

void ChartWindow::setSeries(ChartSeries series) {
    m_series = std::move(series);
    setWindowTitle(ChartTitle(m_series.code, m_series.name));
    relayout();
    update();
}

void ChartWindow::setLook(const ChartLook& look) {
    m_look = look;
    update();
}

void ChartWindow::relayout() {
    m_layout = LayoutChart(m_series, QSizeF(size()), QFontMetricsF(font()));
}

// At a pixel ratio of 2 a 560 x 420 window gives a file of 1120 x 840 pixels.
bool ChartWindow::savePng(const QString& path) const {
    return DrawChart(m_series, size(), m_look, devicePixelRatio()).save(path, "PNG");
}

QString ChartWindow::pointerText() const {
    return m_pointer ? PointerText(m_layout, m_series, *m_pointer) : QString();
}

void ChartWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_look.back);
    PaintChart(painter, m_series, m_layout, m_look);
    const QString text = pointerText();
    if (text.isEmpty())
        return;
    // The cross under the pointer and what it stands on, kept inside the window.
    const QPointF at = *m_pointer;
    // Relies on PointerText giving a text only over a plot: outside the day's plot the pointer
    // must then be in the weeks' one, so weeks is set.
    const QRectF plot = m_layout.day.plot.contains(at) ? m_layout.day.plot : m_layout.weeks->plot;
    painter.setPen(QPen(m_look.text, 1, Qt::DotLine));
    painter.drawLine(QPointF(at.x(), plot.top()), QPointF(at.x(), plot.bottom()));
    painter.drawLine(QPointF(plot.left(), at.y()), QPointF(plot.right(), at.y()));
    const QFontMetricsF metrics(font());
    QRectF box(0, 0, metrics.horizontalAdvance(text) + 8, metrics.height() + 4);
    box.moveBottomLeft(at + QPointF(8, -6));
    // In a window 560 wide, a box 100 wide for a pointer at x 500 would end at 608; it moves to
    // the left of the pointer and ends at 492.
    if (box.right() > width())
        box.moveRight(at.x() - 8);
    if (box.top() < 0)
        box.moveTop(at.y() + 8);
    painter.setPen(QPen(m_look.text, 1));
    painter.setBrush(m_look.back);
    painter.drawRect(box);
    painter.drawText(box, Qt::AlignCenter, text);
}

void ChartWindow::resizeEvent(QResizeEvent* event) {
    relayout();
    QWidget::resizeEvent(event);
}

void ChartWindow::mouseMoveEvent(QMouseEvent* event) {
    m_pointer = event->position();
    update();
}

void ChartWindow::leaveEvent(QEvent* event) {
    m_pointer.reset();
    update();
    QWidget::leaveEvent(event);
}

void ChartWindow::contextMenuEvent(QContextMenuEvent* event) {
    // popup() returns at once, so the menu lives on the heap and deletes itself when it closes.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ChartMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* save = menu->addAction(kSaveChartCaption);
    save->setObjectName(QStringLiteral("SaveChartAction"));
    connect(save, &QAction::triggered, this, &ChartWindow::askWhereToSave);
    menu->popup(event->globalPos());
}

// Not modal: the monitor cycle goes on while the user picks a file.
void ChartWindow::askWhereToSave() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    auto* dialog =
        new QFileDialog(this, kSaveChartCaption,
                        QDir(folder).filePath(QStringLiteral("chart-%1.png").arg(m_series.code)),
                        QStringLiteral("PNG (*.png)"));
    dialog->setObjectName(QStringLiteral("SaveChartDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("png"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // Draws only once a file is picked, so the picture includes reads that came in while the
    // dialog was open.
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
        if (!savePng(path))
            common::ShowMessage(QStringLiteral(u"チャートを保存できませんでした。"));
    });
    dialog->show();
}

} // namespace tickwin::chart
