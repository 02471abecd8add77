#include "common/fonts.h"

namespace tickwin::common {

QFont JapaneseFont(FontFace face, qreal pointSize, bool bold, bool italic) {
    const bool serif = face == FontFace::MsMincho || face == FontFace::MsPMincho;
    QFont f(serif ? QStringLiteral("Noto Serif CJK JP") : QStringLiteral("Noto Sans CJK JP"));
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}
QFont DefaultFont() {
    return JapaneseFont(FontFace::Default, 9);
}

} // namespace tickwin::common
