#pragma once
// A stock code as a value: made once where text enters (a code box at Run, a command-line
// argument, a settings key, a history line) and carried as it is from there on. The one rule for
// which texts are codes: four digits as designed, or a code with a letter in the 2nd or 4th place,
// as the exchange gives new listings.

#include "common/code_boxes.h"

#include <QString>
#include <QStringView>
#include <array>
#include <compare>
#include <cstddef>
#include <optional>

namespace tickwin::common {

// The letters the exchange uses in codes: A to Z without B, E, I, O, Q, V and Z, which look or
// sound like digits.
inline constexpr char16_t kCodeLetterChars[] = u"ACDFGHJKLMNPRSTUWXY";
// Not constexpr: the sanitizers' builds cannot compare the array's address with null at compile
// time, as QStringView's constructors do.
inline const QStringView kCodeLetters = kCodeLetterChars;

// True for one of the code letters in upper case.
constexpr bool IsUpperCodeLetter(char16_t c) {
    for (char16_t letter : kCodeLetterChars)
        if (letter != 0 && letter == c)
            return true;
    return false;
}
// True for one of the code letters, either case.
bool IsCodeLetter(QChar c);

// True where a code may hold a letter: its 2nd and 4th places (0-based 1 and 3).
constexpr bool LetterPlace(qsizetype index) {
    return index == 1 || index == 3;
}

class StockCode {
public:
    // The code the text is, its letters upper-cased; nothing when the text is no code. A stock
    // code is four digits ("0123" included), or a letter code: a digit 1 to 9, a digit or code
    // letter, a digit, a digit or code letter, with at least one letter.
    static std::optional<StockCode> FromText(QStringView text);

    // "4755", "0123", "130A": the form it travels in, names its settings keys and is shown.
    QString text() const;
    // The code as a number, as the list shows a digit code: "0123" is 123; nothing for a letter
    // code.
    std::optional<int> number() const;

    friend constexpr auto operator<=>(const StockCode&, const StockCode&) = default;

private:
    using Chars = std::array<char16_t, 4>;
    constexpr explicit StockCode(Chars chars) : m_chars(chars) {}
    static constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
    // chars upper-cased already.
    static constexpr bool Valid(const Chars& chars) {
        bool letter = false;
        for (std::size_t i = 0; i < chars.size(); ++i) {
            if (IsDigit(chars[i]))
                continue;
            if (!LetterPlace(qsizetype(i)) || !IsUpperCodeLetter(chars[i]))
                return false;
            letter = true;
        }
        // A letter code starts at 1000: its first place is never 0.
        return !(letter && chars[0] == u'0');
    }

    Chars m_chars;

    friend consteval StockCode operator""_code(const char* text, std::size_t size);
};

// A code written in the source: "4755"_code. Text that is no code does not build.
consteval StockCode operator""_code(const char* text, std::size_t size) {
    if (size != 4)
        throw "a stock code has four characters";
    StockCode::Chars chars{};
    for (std::size_t i = 0; i < 4; ++i)
        chars[i] = char16_t(text[i]);
    if (!StockCode::Valid(chars))
        throw "not a stock code";
    return StockCode(chars);
}

size_t qHash(const StockCode& code, size_t seed = 0);

// The codes of a Run, one a code box, box 1 first; nothing for an empty box.
using RunCodes = std::array<std::optional<StockCode>, kCodeBoxes>;

// The text of a code that may be missing: empty for none.
QString CodeText(const std::optional<StockCode>& code);

} // namespace tickwin::common
