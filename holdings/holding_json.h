#pragma once
// A holding in a JSON record of tickwin-cli: the amounts as strings of the exact decimal, so no
// reader loses a digit; null where an amount is not known.

#include "holdings/holding_figures.h"

#include <QJsonObject>

namespace tickwin::holdings {

// {"cost":"2450.5","dayGain":"1500","gain":"-500","gainPercent":"-0.2","shares":100,
//  "value":"244500"}
QJsonObject HoldingJson(const Holding& holding, const HoldingFigures& figures);
// {"dayGain":…,"gain":…,"leftOut":1,"value":…}
QJsonObject TotalsJson(const HoldingTotals& totals);

} // namespace tickwin::holdings
