/*
 * Colours a control through its own palette, picking the role from the control's class so that
 * callers need not know which one its kind draws with. Setters and getters share the same two role
 * choosers, so a colour is read from where it was written; shapes keep theirs in the widget
 * instead.
 */
#include "common/control_look.h"

#include "common/colours.h"
#include "common/controls.h"
#include "common/shape_widget.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>

namespace tickwin::common {

namespace {

QPalette::ColorRole BackRole(const QWidget* control) {
    // The check for buttons is on QPushButton, so a check box falls through to the window role.
    if (qobject_cast<const QLineEdit*>(control))
        return QPalette::Base;
    if (qobject_cast<const QPushButton*>(control))
        return QPalette::Button;
    return QPalette::Window;
}

QPalette::ColorRole ForeRole(const QWidget* control) {
    if (qobject_cast<const QLineEdit*>(control))
        return QPalette::Text;
    if (qobject_cast<const QPushButton*>(control))
        return QPalette::ButtonText;
    return QPalette::WindowText;
}

void SetRole(QWidget* control, QPalette::ColorRole role, const QColor& colour) {
    // The change is made on a copy and set back. Without a colour group, setColor writes all of
    // them, so a disabled control gets the colour too.
    QPalette palette = control->palette();
    palette.setColor(role, colour);
    control->setPalette(palette);
}

} // namespace

void SetBackColour(QWidget* control, const QColor& colour) {
    if (auto* shape = qobject_cast<ShapeWidget*>(control))
        return shape->setFillColour(colour);
    const QPalette::ColorRole role = BackRole(control);
    // Bands paint themselves; other window-coloured controls need Qt to fill them.
    if (role == QPalette::Window && !dynamic_cast<Band*>(control))
        control->setAutoFillBackground(true);
    SetRole(control, role, colour);
}

void SetForeColour(QWidget* control, const QColor& colour) {
    if (auto* shape = qobject_cast<ShapeWidget*>(control))
        return shape->setOutlineColour(colour);
    SetRole(control, ForeRole(control), colour);
}

QColor BackColour(const QWidget* control) {
    if (const auto* shape = qobject_cast<const ShapeWidget*>(control))
        return shape->fillColour();
    return control->palette().color(BackRole(control));
}

QColor ForeColour(const QWidget* control) {
    if (const auto* shape = qobject_cast<const ShapeWidget*>(control))
        return shape->outlineColour();
    return control->palette().color(ForeRole(control));
}

void SetBackColourValue(QWidget* control, quint32 value) {
    // The cast keeps the bits: the system value 0x80000005 arrives as a negative number.
    SetBackColour(control, ColourFromValue(qint32(value)));
}

void SetForeColourValue(QWidget* control, quint32 value) {
    SetForeColour(control, ColourFromValue(qint32(value)));
}

} // namespace tickwin::common
