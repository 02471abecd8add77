/*
 * Builds the JSON objects for one holding and for the totals, from amounts already worked out.
 */
#include "holdings/holding_json.h"

#include "quotes/quote_read_json.h"

namespace tickwin::holdings {

QJsonObject HoldingJson(const Holding& holding, const HoldingFigures& figures) {
    // Shares are a JSON number, not a string: at most 1000000000 either way, they fit a double
    // exactly. The cost basis has no key, but a reader can get it as shares times cost.
    return {{QStringLiteral("shares"), qint64(holding.shares)},
            {QStringLiteral("cost"), holding.cost.toString()},
            {QStringLiteral("value"), quotes::DecimalJson(figures.value)},
            {QStringLiteral("gain"), quotes::DecimalJson(figures.gain)},
            {QStringLiteral("gainPercent"), quotes::DecimalJson(figures.gainPercent)},
            {QStringLiteral("dayGain"), quotes::DecimalJson(figures.dayGain)}};
}

QJsonObject TotalsJson(const HoldingTotals& totals) {
    // leftOut belongs with the sums, since they do not cover the codes it counts.
    return {{QStringLiteral("value"), quotes::DecimalJson(totals.value)},
            {QStringLiteral("gain"), quotes::DecimalJson(totals.gain)},
            {QStringLiteral("dayGain"), quotes::DecimalJson(totals.dayGain)},
            {QStringLiteral("leftOut"), totals.leftOut}};
}

} // namespace tickwin::holdings
