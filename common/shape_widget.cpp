/*
 * Paints a filled, outlined rectangle over the whole widget; each setter stores its colour and
 * schedules a repaint.
 */
#include "common/shape_widget.h"

#include <QPainter>

namespace tickwin::common {

ShapeWidget::ShapeWidget(QWidget* parent) : QWidget(parent) {}

void ShapeWidget::setFillColour(const QColor& colour) {
    m_fill = colour;
    update();
}

void ShapeWidget::setOutlineColour(const QColor& colour) {
    m_outline = colour;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(m_outline);
    painter.setBrush(m_fill);
    // A one-pixel outline reaches one pixel past the rectangle's size, so a 10x10 widget draws
    // 9x9.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace tickwin::common
