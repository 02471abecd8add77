#pragma once
// Decoding a page in code page 932 by table. The codec (common/codec.h) converts through iconv,
// about a hundred instructions a byte: as much as parsing the page. The table holds what the
// codec gives for each single byte and each byte pair, asked once, so the mapping stays the
// codec's own and the result is the same text, unmappable bytes included.

#include <QByteArrayView>
#include <QString>

namespace tickwin::browser {

QString DecodeCp932(QByteArrayView bytes);

} // namespace tickwin::browser
