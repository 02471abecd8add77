#pragma once
// The one rule for a stock code, applied wherever a code enters: four digits as designed, or a
// code with a letter in the 2nd or 4th place, as the exchange gives new listings.

#include <QString>
#include <QStringView>
#include <optional>

namespace tickwin::common {

// The letters the exchange uses in codes: A to Z without B, E, I, O, Q, V and Z, which look or
// sound like digits.
inline constexpr QStringView kCodeLetters = u"ACDFGHJKLMNPRSTUWXY";

// True for one of the code letters, either case.
bool IsCodeLetter(QChar c);

// True where a code may hold a letter: its 2nd and 4th places (0-based 1 and 3).
constexpr bool LetterPlace(qsizetype index) {
    return index == 1 || index == 3;
}

// The code as it travels (letters upper-cased) when text is a stock code; nothing otherwise.
// A stock code is four digits ("0123" included), or a letter code: a digit 1 to 9, a digit or
// code letter, a digit, a digit or code letter, with at least one letter.
std::optional<QString> CanonicalCode(QStringView text);

// The key of a code in settings and files: the canonical code where text is one, otherwise the
// text upper-cased, so that what a user typed still finds what was stored for it.
QString CodeKeyText(QStringView text);

} // namespace tickwin::common
