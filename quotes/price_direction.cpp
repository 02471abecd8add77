/*
 * Reduces exact decimals to a direction by their sign, with a missing number giving Unknown rather
 * than Unchanged.
 */
#include "quotes/price_direction.h"

namespace tickwin::quotes {

common::PriceDirection DirectionOf(const std::optional<Decimal>& amount) {
    if (!amount)
        return common::PriceDirection::Unknown;
    if (*amount > Decimal())
        return common::PriceDirection::Rise;
    if (*amount < Decimal())
        return common::PriceDirection::Fall;
    return common::PriceDirection::Unchanged;
}

common::PriceDirection DirectionOfMove(const std::optional<Decimal>& before,
                                       const std::optional<Decimal>& now) {
    if (!before || !now)
        return common::PriceDirection::Unknown;
    // From 3135 to 3150 the difference is 15, a Rise; a difference that does not fit is absent and
    // gives Unknown.
    return DirectionOf(Difference(*now, *before));
}

} // namespace tickwin::quotes
