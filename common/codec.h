#pragma once
// Code page 932 (Microsoft's Shift_JIS) for the settings file, the pages and byte widths.

#include <QByteArray>
#include <QString>

namespace tickwin::common {

QByteArray ToCp932(QStringView text);
// Bytes the code page cannot map become U+FFFD.
QString FromCp932(QByteArrayView bytes);
// Bytes of the text in CP932; a character the code page cannot hold counts 1.
qint16 ByteWidth(const QString& text);

} // namespace tickwin::common
