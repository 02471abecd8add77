#pragma once
// An exact decimal with four places for prices, changes and amounts of money. Binary floating
// point cannot hold 2450.1 exactly; 128 bits hold the product of a billion shares and a price of
// thirty digits, and every operation that would go past them says so instead of wrapping.

#include <QString>
#include <compare>
#include <optional>

namespace tickwin::quotes {

class Decimal {
public:
    using Units = __int128; // ten-thousandths
    static constexpr int kPlaces = 4;
    static constexpr Units kScale = 10000;

    constexpr Decimal() = default;
    static constexpr Decimal FromUnits(Units units) { return Decimal(units); }
    static constexpr Decimal FromWhole(long long whole) { return Decimal(Units(whole) * kScale); }

    constexpr Units units() const { return m_units; }
    // "2450.5", "-15", "0.0001": no grouping, no needless zero, a minus for a negative value.
    QString toString() const;
    // For what only compares or draws (alerts, the sparkline); never for money.
    double toDouble() const;

    friend constexpr auto operator<=>(const Decimal&, const Decimal&) = default;

private:
    constexpr explicit Decimal(Units units) : m_units(units) {}
    Units m_units = 0;
};

// Nothing where the exact result does not fit.
std::optional<Decimal> Sum(Decimal a, Decimal b);
std::optional<Decimal> Difference(Decimal a, Decimal b);
std::optional<Decimal> Times(Decimal a, long long whole);
// part / whole x 100, rounded half away from zero to two places; nothing for a whole of zero.
std::optional<Decimal> PercentOf(Decimal part, Decimal whole);
// Rounded half away from zero to whole units of one.
Decimal RoundedWhole(Decimal value);

// "2450.5" -> 2450.5: an optional minus, digits, an optional point with one to four digits; no
// grouping, no spaces. The form toString() writes.
std::optional<Decimal> DecimalFromText(const QString& text);

} // namespace tickwin::quotes
