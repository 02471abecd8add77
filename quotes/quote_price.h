#pragma once
// Numbers read back from the quote list's captions: the price and the day's change in percent.

#include <QString>
#include <optional>

namespace tickwin::quotes {

// " 1,234.5" -> 1234.5. Digits with thousands commas in groups of three (or none) and an
// optional decimal part, spaces around ignored; no sign, as the pages write prices. Anything
// else (an empty caption, "---", a name) is no price.
std::optional<double> PriceFromCaption(const QString& caption);

// "+15 (+0.48%)" -> 0.48: the signed percentage in parentheses of a change caption.
std::optional<double> ChangePercentFromCaption(const QString& caption);

} // namespace tickwin::quotes
