#include "common/codec.h"

namespace tickwin::common {

QByteArray ToCp932(QStringView text) {
    return text.toLocal8Bit();
}
QString FromCp932(QByteArrayView bytes) {
    return QString::fromLocal8Bit(bytes);
}
qint16 ByteWidth(const QString& text) {
    return static_cast<qint16>(ToCp932(text).size());
}

} // namespace tickwin::common
