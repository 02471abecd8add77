#include "common/fonts.h"

#include <QStringList>

namespace tickwin::common {

namespace {

// The IPA fonts are drawn to the metrics of the designed faces (a line about one em high, the P
// faces proportional), so captions fit the designed label heights; Noto CJK, taller by about half
// an em, only stands in where an IPA face is not installed.
QStringList Families(FontFace face) {
    switch (face) {
    case FontFace::MsMincho:
        return {QStringLiteral("IPAMincho"), QStringLiteral("Noto Serif CJK JP")};
    case FontFace::MsPMincho:
        return {QStringLiteral("IPAPMincho"), QStringLiteral("Noto Serif CJK JP")};
    case FontFace::MsPGothic:
    case FontFace::Default:
        break;
    }
    return {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
}

} // namespace

QFont JapaneseFont(FontFace face, qreal pointSize, bool bold, bool italic) {
    const bool serif = face == FontFace::MsMincho || face == FontFace::MsPMincho;
    QFont font;
    font.setFamilies(Families(face));
    // Where neither is installed, another Japanese font of the same kind stands in.
    font.setStyleHint(serif ? QFont::Serif : QFont::SansSerif, QFont::PreferAntialias);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont DefaultFont() {
    return JapaneseFont(FontFace::Default, 9);
}

} // namespace tickwin::common
