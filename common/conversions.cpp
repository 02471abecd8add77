/*
 * Converts between text and numbers by one strict decimal grammar, whatever the user's locale.
 * Every reader goes through ParseDecimal first, so they agree on what a number is. Integers are
 * then rounded on the digits themselves, never through floating point, while ToSingle rebuilds a
 * plain text for Qt to read. Failure is an empty optional.
 */
#include "common/conversions.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace tickwin::common {

namespace {

// A number as written: sign, whole digits and fraction digits, ASCII only.
struct DecimalText {
    bool negative = false;
    QStringView whole;
    QStringView fraction;
};

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

std::optional<DecimalText> ParseDecimal(const QString& text) {
    // The parts returned are views into text, valid only as long as it lives.
    QStringView s(text);
    while (!s.isEmpty() && s.front() == u' ')
        s = s.sliced(1);
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    DecimalText number;
    if (!s.isEmpty() && (s.front() == u'+' || s.front() == u'-')) {
        number.negative = s.front() == u'-';
        s = s.sliced(1);
    }
    qsizetype at = 0;
    while (at < s.size() && IsAsciiDigit(s[at]))
        ++at;
    number.whole = s.first(at);
    if (at < s.size() && s[at] == u'.') {
        const qsizetype start = ++at;
        while (at < s.size() && IsAsciiDigit(s[at]))
            ++at;
        number.fraction = s.sliced(start, at - start);
    }
    // Anything left over refuses the text, as does a lack of digits: ".5" and "5." pass, while
    // ".", "1e3", "1,000" and "- 5" do not.
    if (at != s.size() || (number.whole.isEmpty() && number.fraction.isEmpty()))
        return std::nullopt;
    return number;
}

// Rounds in decimal, so "2.5000000001" goes up while "2.5" stays at 2. The result is the
// nearest whole number with halves to even; a magnitude beyond limit gives limit + 1.
qint64 RoundHalfEven(const DecimalText& number, qint64 limit) {
    qint64 magnitude = 0;
    for (QChar c : number.whole) {
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        // Stopping at the first digit past the limit keeps the product from overflowing, however
        // long the text.
        if (magnitude > limit)
            return limit + 1;
    }
    const QStringView f = number.fraction;
    if (!f.isEmpty() && f[0] >= u'5') {
        bool aboveHalf = f[0] > u'5';
        for (qsizetype i = 1; i < f.size() && !aboveHalf; ++i)
            aboveHalf = f[i] != u'0';
        // An exact half moves only an odd number: "1.5" gives 2, "2.5" stays 2, "2.51" gives 3.
        if (aboveHalf || magnitude % 2 == 1)
            ++magnitude;
    }
    return std::min(magnitude, limit + 1);
}

template <typename Int> std::optional<Int> ToInteger(const QString& text, bool clamp) {
    const std::optional<DecimalText> number = ParseDecimal(text);
    if (!number)
        return std::nullopt;
    constexpr qint64 low = std::numeric_limits<Int>::min();
    constexpr qint64 high = std::numeric_limits<Int>::max();
    // The negative side reaches one further. As qint16, "-32768.5" rounds to -32768 and fits,
    // while "32767.5" rounds to 32768 and is refused, or clamped to 32767.
    const qint64 limit = number->negative ? -low : high;
    const qint64 magnitude = RoundHalfEven(*number, limit);
    if (magnitude > limit && !clamp)
        return std::nullopt;
    const qint64 bounded = std::min(magnitude, limit);
    return static_cast<Int>(number->negative ? -bounded : bounded);
}

} // namespace

std::optional<qint16> ToInt16(const QString& text) {
    return ToInteger<qint16>(text, false);
}

std::optional<qint32> ToInt32(const QString& text) {
    return ToInteger<qint32>(text, false);
}

std::optional<qint32> ToInt32Clamped(const QString& text) {
    return ToInteger<qint32>(text, true);
}

std::optional<float> ToSingle(const QString& text) {
    const std::optional<DecimalText> number = ParseDecimal(text);
    if (!number)
        return std::nullopt;
    // Rebuilt without spaces or plus sign and with a leading zero, so ".5" is read as "0.5".
    QString plain = number->negative ? QStringLiteral("-") : QString();
    plain += number->whole.isEmpty() ? QStringLiteral("0") : number->whole.toString();
    if (!number->fraction.isEmpty())
        plain += u'.' + number->fraction.toString();
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    // Checked before the cast, because converting a double beyond float's range is undefined.
    if (!ok || std::fabs(value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(value);
}

QString SingleToText(float value) {
    // Zero has no logarithm for the step below, and negative zero comes out without its sign.
    if (!std::isfinite(value) || value == 0.0f)
        return QStringLiteral("0");
    // Seven significant digits first, then written out without an exponent so that the text
    // reads back through ToSingle.
    const double rounded = QString::number(double(value), 'g', 7).toDouble();
    // The exponent sets how many decimals make seven digits: 0.015625 has exponent -2, so 8
    // decimals give "0.01562500", trimmed to "0.015625".
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(rounded))));
    QString text = QString::number(rounded, 'f', std::clamp(6 - exponent, 0, 60));
    // Without a point the closing zeros belong to the number: "10000000" must stay whole.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

bool IsNumericText(const QString& text) {
    return ParseDecimal(text).has_value();
}

} // namespace tickwin::common
