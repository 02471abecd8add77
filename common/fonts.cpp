#include "common/fonts.h"

namespace tickwin::common {

QFont JapaneseFont(FontFace face, qreal pointSize, bool bold, bool italic) {
    const bool serif = face == FontFace::MsMincho || face == FontFace::MsPMincho;
    QFont font(serif ? QStringLiteral("Noto Serif CJK JP") : QStringLiteral("Noto Sans CJK JP"));
    // Where the Noto font is missing, another Japanese font of the same kind stands in.
    font.setStyleHint(serif ? QFont::Serif : QFont::SansSerif, QFont::PreferAntialias);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    // The P faces set kana proportionally; Noto's kana are full width, so they are drawn a little
    // closer to keep captions inside their designed widths.
    if (face == FontFace::MsPMincho || face == FontFace::MsPGothic)
        font.setLetterSpacing(QFont::PercentageSpacing, 90);
    return font;
}

QFont DefaultFont() {
    return JapaneseFont(FontFace::Default, 9);
}

} // namespace tickwin::common
