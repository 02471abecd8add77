#pragma once
// What a holding is worth at a read: exact amounts in yen, each absent where a number it needs
// was not read or the result would not fit (never a wrapped or guessed amount).

#include "holdings/holding.h"
#include "quotes/read_numbers.h"

#include <optional>
#include <vector>

namespace tickwin::holdings {

struct HoldingFigures {
    quotes::Decimal costBasis;                  // shares x cost (a short position's is negative)
    std::optional<quotes::Decimal> value;       // shares x price
    std::optional<quotes::Decimal> gain;        // value - cost basis
    std::optional<quotes::Decimal> gainPercent; // gain against the cost basis, two places
    std::optional<quotes::Decimal> dayGain;     // shares x the change from the previous day

    friend bool operator==(const HoldingFigures&, const HoldingFigures&) = default;
};

HoldingFigures FiguresOf(const Holding& holding, const quotes::ReadNumbers& numbers);

// The sum of the codes whose price was read; how many were left out because it was not. A
// total whose parts are not all there (a change not read) or that does not fit is absent.
struct HoldingTotals {
    std::optional<quotes::Decimal> value;
    std::optional<quotes::Decimal> gain;
    std::optional<quotes::Decimal> dayGain;
    int leftOut = 0;

    friend bool operator==(const HoldingTotals&, const HoldingTotals&) = default;
};

HoldingTotals TotalsOf(const std::vector<HoldingFigures>& rows);

} // namespace tickwin::holdings
