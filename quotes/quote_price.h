#pragma once
// A limit as the user types it, read as the captions write a price. The numbers of a read
// itself come from quotes/read_numbers.h.

#include <QString>
#include <optional>

namespace tickwin::quotes {

// " 1,234.5" -> 1234.5. Digits with thousands commas in groups of three (or none) and an
// optional decimal part, spaces around ignored; no sign, as the pages write prices. Anything
// else (an empty caption, "---", a name) is no price.
std::optional<double> PriceFromCaption(const QString& caption);

} // namespace tickwin::quotes
