/*
 * Draws the band and the button by hand and narrows the check box's click cycle, taking colours
 * from the palette so that those set on a control show.
 */
#include "common/controls.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace tickwin::common {

void Band::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(palette().color(QPalette::Window));
    // A pen one pixel wide straddles its path; the half-pixel inset keeps the border whole inside
    // the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = qMin(r.width(), r.height()) / 3;
    painter.drawRoundedRect(r, radius, radius);
}

void Button::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // The style draws the button without its text, which is then drawn here with word wrap.
    option.text.clear();
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Normal : QPalette::Disabled;
    painter.setPen(palette().color(group, QPalette::ButtonText));
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, caption);
}

void CheckBox::nextCheckState() {
    // From grey a click goes to ticked.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace tickwin::common
