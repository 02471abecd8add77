/*
 * Checks and normalises stock codes; CodeKeyText falls back to plain upper-casing where
 * CanonicalCode refuses the text.
 */
#include "common/stock_code.h"

namespace tickwin::common {
namespace {

bool IsDigit(QChar c) {
    // ASCII digits only; QChar::isDigit would also take the digits of other scripts.
    return c >= u'0' && c <= u'9';
}

} // namespace

bool IsCodeLetter(QChar c) {
    return kCodeLetters.contains(c.toUpper());
}

std::optional<QString> CanonicalCode(QStringView text) {
    if (text.size() != 4)
        return std::nullopt;
    QString code = text.toString().toUpper();
    bool letter = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (IsDigit(c))
            continue;
        // 1a23 passes as 1A23, while 12A3 fails because index 2 takes no letter.
        if (!LetterPlace(i) || !IsCodeLetter(c))
            return std::nullopt;
        letter = true;
    }
    // A letter code starts at 1000: its first place is never 0.
    if (letter && code[0] == u'0')
        return std::nullopt;
    return code;
}

QString CodeKeyText(QStringView text) {
    return CanonicalCode(text).value_or(text.toString().toUpper());
}

} // namespace tickwin::common
