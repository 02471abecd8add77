#pragma once
// The Japanese font names of the design mapped to installed fonts, same point sizes.

#include <QFont>

namespace tickwin::common {

enum class FontFace { Default, MsMincho, MsPMincho, MsPGothic };

QFont JapaneseFont(FontFace face, qreal pointSize, bool bold = false, bool italic = false);
// The default UI font of every control that names none.
QFont DefaultFont();

} // namespace tickwin::common
