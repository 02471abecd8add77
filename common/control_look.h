#pragma once
// Background and text colours of a control, set on the palette role its kind draws with.

#include <QColor>

class QWidget;

namespace tickwin::common {

// Text boxes take the base colour, buttons the button face, shapes their fill and outline, every
// other control its window colour (and becomes opaque).
void SetBackColour(QWidget* control, const QColor& colour);
void SetForeColour(QWidget* control, const QColor& colour);
QColor BackColour(const QWidget* control);
QColor ForeColour(const QWidget* control);

// The same, from a Windows colour value (0x00BBGGRR or 0x80000000 + n).
void SetBackColourValue(QWidget* control, quint32 value);
void SetForeColourValue(QWidget* control, quint32 value);

} // namespace tickwin::common
