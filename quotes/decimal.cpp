/*
 * Does fixed-point arithmetic on 128-bit counts of ten-thousandths, with DecimalFromText and
 * toString converting from and to text. Sum, Difference and Times need no rescaling: both terms
 * share one scale, and Times multiplies by an unscaled whole number. Integer division truncates
 * toward zero, so PercentOf and RoundedWhole round by adding a step away from zero.
 */
#include "quotes/decimal.h"

#include <QRegularExpression>

namespace tickwin::quotes {
namespace {

using Units = Decimal::Units;

// Thirty-four digits always fit in 127 bits.
constexpr int kMaxDigits = 34;

Units Magnitude(Units value) {
    return value < 0 ? -value : value;
}

// Needs a value that is not negative; the loop body runs once even for zero, giving "0".
QString Digits(Units value) {
    QString out;
    do {
        out.prepend(QChar(u'0' + int(value % 10)));
        value /= 10;
    } while (value > 0);
    return out;
}

} // namespace

QString Decimal::toString() const {
    const Units magnitude = Magnitude(m_units);
    QString text = Digits(magnitude / kScale);
    if (const Units fraction = magnitude % kScale; fraction != 0) {
        // The fraction is padded on the left first, so one unit reads 0001 and not 1; only then do
        // trailing zeros go, 5000 becoming 5.
        QString places = Digits(fraction).rightJustified(kPlaces, u'0');
        while (places.endsWith(u'0'))
            places.chop(1);
        text += u'.' + places;
    }
    return m_units < 0 ? u'-' + text : text;
}

double Decimal::toDouble() const {
    return double(m_units / kScale) + double(m_units % kScale) / double(kScale);
}

std::optional<Decimal> Sum(Decimal a, Decimal b) {
    Units out = 0;
    if (__builtin_add_overflow(a.units(), b.units(), &out))
        return std::nullopt;
    return Decimal::FromUnits(out);
}

std::optional<Decimal> Difference(Decimal a, Decimal b) {
    Units out = 0;
    if (__builtin_sub_overflow(a.units(), b.units(), &out))
        return std::nullopt;
    return Decimal::FromUnits(out);
}

std::optional<Decimal> Times(Decimal a, long long whole) {
    Units out = 0;
    if (__builtin_mul_overflow(a.units(), Units(whole), &out))
        return std::nullopt;
    return Decimal::FromUnits(out);
}

std::optional<Decimal> PercentOf(Decimal part, Decimal whole) {
    if (whole.units() == 0)
        return std::nullopt;
    // part / whole in hundredths of a percent, one place more to round it.
    Units scaled = 0;
    if (__builtin_mul_overflow(part.units(), Units(100 * 1000), &scaled))
        return std::nullopt;
    // 15 of 3135 gives 478 here; its last digit, 8, rounds 47 up to 48, which is 0.48.
    Units thousandths = scaled / whole.units();
    const Units rest = Magnitude(thousandths) % 10;
    thousandths /= 10;
    // The sign comes from the operands because a small quotient such as -5 has already become 0
    // here.
    if (rest >= 5)
        thousandths += (scaled < 0) != (whole.units() < 0) ? -1 : 1;
    return Decimal::FromUnits(thousandths * (Decimal::kScale / 100));
}

Decimal RoundedWhole(Decimal value) {
    const Units units = value.units();
    Units whole = units / Decimal::kScale;
    // -2.5 leaves a remainder of -5000 units, whose doubled magnitude reaches the scale, so -2
    // becomes -3.
    if (Magnitude(units % Decimal::kScale) * 2 >= Decimal::kScale)
        whole += units < 0 ? -1 : 1;
    return Decimal::FromUnits(whole * Decimal::kScale);
}

std::optional<Decimal> DecimalFromText(const QString& text) {
    static const QRegularExpression kForm(QStringLiteral(R"(^(-?)([0-9]+)(?:\.([0-9]{1,4}))?$)"));
    const QRegularExpressionMatch match = kForm.match(text);
    if (!match.hasMatch() || match.capturedLength(2) > kMaxDigits - Decimal::kPlaces)
        return std::nullopt;
    Units units = 0;
    // Filling the places to four makes the digits one count of units: 2450.5 is read as 24505000.
    for (const QChar c : match.captured(2) + match.captured(3).leftJustified(4, u'0'))
        units = units * 10 + (c.unicode() - u'0');
    return Decimal::FromUnits(match.capturedLength(1) ? -units : units);
}

} // namespace tickwin::quotes
