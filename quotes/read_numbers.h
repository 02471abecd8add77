#pragma once
// The numbers of a read: its price, change, change percent and volume as exact decimals, read
// once from the texts the quote list shows, for everything that computes with them.
//
// Forms (spaces around the whole text are ignored; anything else makes the number absent):
//   price    "3,150", "2,871.5", "152": digits, grouped by commas in threes or not grouped, an
//            optional point with one to four digits; no sign. "---", " 取得不可", "3,150 特" and
//            an empty text are no price.
//   change   "+15 (+0.48%)", "-40 (-3.41%)", "0 (0.00%)", "+1,234.5": a signed number of the
//            price's form, optionally followed by the percentage in parentheses. The amount is
//            unsigned only when it is zero; a percentage whose sign is not the amount's makes
//            both absent, as does anything after the parentheses.
//   volume   "1,234,500": whole shares, grouped by commas in threes or not grouped.
// At most thirty digits before the point.

#include "quotes/decimal.h"

#include <QString>
#include <optional>

namespace tickwin::quotes {

struct ReadNumbers {
    std::optional<Decimal> price;
    std::optional<Decimal> change;
    std::optional<Decimal> changePercent;
    std::optional<Decimal> volume;

    friend bool operator==(const ReadNumbers&, const ReadNumbers&) = default;
};

std::optional<Decimal> PriceNumber(const QString& text);
std::optional<Decimal> VolumeNumber(const QString& text);
// The amount and the percentage of a change text.
struct ChangeNumbers {
    std::optional<Decimal> amount;
    std::optional<Decimal> percent;
};
ChangeNumbers ChangeNumber(const QString& text);

// From a read's values (the texts as the quote list cuts them, quotes/quote_read.h).
ReadNumbers NumbersOfTexts(const QString& price, const QString& change, const QString& volume);

} // namespace tickwin::quotes
