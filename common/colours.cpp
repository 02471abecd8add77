#include "common/colours.h"

namespace tickwin::common {

QColor ColourFromValue(qint32 value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}
QColor ColourFromSetting(const QString& text, const QString& fallbackText) {
    bool ok = false;
    const int v = text.toInt(&ok);
    return ColourFromValue(ok ? v : fallbackText.toInt());
}
qint32 ColourToValue(const QColor& c) {
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace tickwin::common
