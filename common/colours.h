#pragma once
// Windows colour values (0x00BBGGRR, or 0x80000000 + n for system colour n) as Qt colours.

#include <QColor>
#include <QString>

namespace tickwin::common {

QColor ColourFromValue(qint32 value);
// The colour-setting text converted; a text that does not convert gives the fallback text's colour.
QColor ColourFromSetting(const QString& text, const QString& fallbackText);
// Back to the Windows value: 0x00BBGGRR.
qint32 ColourToValue(const QColor& colour);

} // namespace tickwin::common
