/*
 * Works out the amounts of one holding from a read, then adds them up over many holdings.
 * FiguresOf goes from value to gain to percentage, each step taken only if the one before gave a
 * result, while the day's gain needs the change alone. TotalsOf adds the rows with a known value
 * and counts the others.
 */
#include "holdings/holding_figures.h"

namespace tickwin::holdings {
namespace {

using quotes::Decimal;

// One absent part makes the sum absent, and a running total then stays absent for the remaining
// rows.
std::optional<Decimal> Add(const std::optional<Decimal>& a, const std::optional<Decimal>& b) {
    if (!a || !b)
        return std::nullopt;
    return quotes::Sum(*a, *b);
}

} // namespace

HoldingFigures FiguresOf(const Holding& holding, const quotes::ReadNumbers& numbers) {
    HoldingFigures figures;
    // A billion shares at just under a hundred million yen fit with room to spare.
    figures.costBasis = *quotes::Times(holding.cost, holding.shares);
    if (numbers.price)
        figures.value = quotes::Times(*numbers.price, holding.shares);
    if (figures.value)
        figures.gain = quotes::Difference(*figures.value, figures.costBasis);
    if (figures.gain) {
        // The percentage is taken against the size of the basis so that its sign follows the gain.
        // Short 100 shares at 2450.5 with the price at 2400: basis -245050, value -240000, gain
        // 5050, so 2.06 and not -2.06.
        const Decimal basis = figures.costBasis.units() < 0
                                  ? Decimal::FromUnits(-figures.costBasis.units())
                                  : figures.costBasis;
        figures.gainPercent = quotes::PercentOf(*figures.gain, basis);
    }
    if (numbers.change)
        figures.dayGain = quotes::Times(*numbers.change, holding.shares);
    return figures;
}

HoldingTotals TotalsOf(const std::vector<HoldingFigures>& rows) {
    // The sums start at zero because the amounts of a default HoldingTotals are absent, and Add
    // would keep them so.
    HoldingTotals totals{Decimal(), Decimal(), Decimal(), 0};
    for (const HoldingFigures& row : rows) {
        // The row is left out whole, even if its day's gain is known, so that the three totals
        // cover the same codes.
        if (!row.value) {
            ++totals.leftOut;
            continue;
        }
        totals.value = Add(totals.value, row.value);
        totals.gain = Add(totals.gain, row.gain);
        totals.dayGain = Add(totals.dayGain, row.dayGain);
    }
    return totals;
}

} // namespace tickwin::holdings
