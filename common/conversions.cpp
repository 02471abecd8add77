#include "common/conversions.h"

namespace tickwin::common {

std::optional<qint16> ToInt16(const QString& text) {
    bool ok = false;
    const short v = text.trimmed().toShort(&ok);
    return ok ? std::optional<qint16>(v) : std::nullopt;
}
std::optional<qint32> ToInt32(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<qint32>(v) : std::nullopt;
}
std::optional<float> ToSingle(const QString& text) {
    bool ok = false;
    const float v = text.trimmed().toFloat(&ok);
    return ok ? std::optional<float>(v) : std::nullopt;
}
QString SingleToText(float value) {
    return QString::number(value, 'g', 7);
}
bool IsNumericText(const QString& text) {
    return ToSingle(text).has_value();
}

} // namespace tickwin::common
