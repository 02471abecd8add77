#pragma once
// The widget kinds of the control tables that Qt has no exact match for.

#include <QCheckBox>
#include <QPushButton>
#include <QWidget>

namespace tickwin::common {

// A rounded rectangle in its background colour with a thin border, drawn opaque.
class Band : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A push button whose caption wraps onto more lines when it is wider than the button.
class Button : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A check box whose grey state can be set by the program only: a click ticks or unticks it.
class CheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override;
};

} // namespace tickwin::common
