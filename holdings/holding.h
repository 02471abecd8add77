#pragma once
// A holding of one stock code: how many shares and what they cost on average.
//
// Stored in the settings file as HOLDING / <code> = "<shares> <cost>", for example
// "7203=100 2450.5", the key the canonical code (0123, 130A):
//   shares  a whole number from 1 to kMaxShares, with a minus for a short position
//   cost    the average cost of a share in yen: above 0, below kCostBelow, at most kCostPlaces
// One or more spaces between them, none needed around; no thousands separators. A missing or
// malformed value is no holding. Writing gives "<shares> <cost>" with the cost's needless zeros
// left out, so writing what was read gives the same text.

#include "quotes/decimal.h"

#include <QString>
#include <optional>

namespace tickwin::holdings {

// The limits of a holding, named once: every text that tells them is made from these.
inline constexpr long long kMaxShares = 1000000000;
inline constexpr long long kCostBelow = 100000000; // yen
inline constexpr int kCostPlaces = quotes::Decimal::kPlaces;

struct Holding {
    long long shares = 0;
    quotes::Decimal cost;

    friend bool operator==(const Holding&, const Holding&) = default;
};

// What is wrong with a stored value or with the two fields of the dialog.
enum class HoldingFault {
    None,
    Form, // not two words
    SharesNotWhole,
    SharesZero,
    SharesTooMany,
    CostNotNumber, // more than four places included
    CostNotAbove0,
    CostTooHigh,
};

struct HoldingCheck {
    std::optional<Holding> holding;
    HoldingFault fault = HoldingFault::None;
};

HoldingCheck CheckHoldingFields(const QString& shares, const QString& cost);
HoldingCheck CheckHoldingText(const QString& text);
std::optional<Holding> ParseHolding(const QString& text);
QString FormatHolding(const Holding& holding);

// What is wrong with a value for HOLDING, in the words of the command line; empty when nothing.
QString HoldingProblem(const QString& text);
// The form of a value for HOLDING, as the command line lists it: "SHARES COST: whole shares 1 to
// 1000000000 (…), average cost in yen above 0 and below 100000000 with at most 4 decimals, …".
QString HoldingListedForm();

} // namespace tickwin::holdings
