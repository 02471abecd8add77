#pragma once
// Which way a price went, from the numbers of a read, never from how its text begins.

#include "common/rise_fall_colours.h"
#include "quotes/decimal.h"

#include <optional>

namespace tickwin::quotes {

// The sign of an amount: a change from the previous day, a gain. Unknown when it was not read.
common::PriceDirection DirectionOf(const std::optional<Decimal>& amount);
// From the price before to the price now; unknown when either is missing.
common::PriceDirection DirectionOfMove(const std::optional<Decimal>& before,
                                       const std::optional<Decimal>& now);

} // namespace tickwin::quotes
