/*
 * Checks the text of a holding and turns it into a Holding or the first fault found. A stored
 * value is split into two words and then goes through the same field check that the dialog uses,
 * so both accept the same numbers. Parsing keeps only the holding of that result, and the problem
 * text only its fault.
 */
#include "holdings/holding.h"

#include <QRegularExpression>

namespace tickwin::holdings {

HoldingCheck CheckHoldingFields(const QString& sharesText, const QString& costText) {
    // At most 12 digits always fit a long long, so toLongLong below cannot overflow, and
    // 1000000001 is still reported as too many instead of as no number. A plus sign, a thousands
    // separator or full-width digits do not match.
    static const QRegularExpression kWhole(QStringLiteral(R"(^-?[0-9]{1,12}$)"));
    const QString sharesTrimmed = sharesText.trimmed();
    if (!kWhole.match(sharesTrimmed).hasMatch())
        return {std::nullopt, HoldingFault::SharesNotWhole};
    const long long shares = sharesTrimmed.toLongLong();
    if (shares == 0)
        return {std::nullopt, HoldingFault::SharesZero};
    // Tests both ends because a short position is negative: -1000000000 passes, -1000000001 does
    // not.
    if (shares > kMaxShares || shares < -kMaxShares)
        return {std::nullopt, HoldingFault::SharesTooMany};
    const std::optional<quotes::Decimal> cost = quotes::DecimalFromText(costText.trimmed());
    if (!cost)
        return {std::nullopt, HoldingFault::CostNotNumber};
    if (cost->units() <= 0)
        return {std::nullopt, HoldingFault::CostNotAbove0};
    // The limit itself is refused: 99999999.5 passes, 100000000 does not.
    if (*cost >= quotes::Decimal::FromWhole(kCostBelow))
        return {std::nullopt, HoldingFault::CostTooHigh};
    return {Holding{shares, *cost}, HoldingFault::None};
}

HoldingCheck CheckHoldingText(const QString& text) {
    // Skipping empty parts lets extra spaces through, so "  100   2450.5 " gives two words. Only
    // the space separates: with a tab between the numbers it is one word and a Form fault.
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    if (words.size() != 2)
        return {std::nullopt, HoldingFault::Form};
    return CheckHoldingFields(words[0], words[1]);
}

std::optional<Holding> ParseHolding(const QString& text) {
    return CheckHoldingText(text).holding;
}

QString FormatHolding(const Holding& holding) {
    return QString::number(holding.shares) + u' ' + holding.cost.toString();
}

QString HoldingProblem(const QString& text) {
    // There is no default case, so a compiler can warn when a new fault has no text here.
    switch (CheckHoldingText(text).fault) {
    case HoldingFault::None:
        return {};
    case HoldingFault::Form:
        return QStringLiteral("a holding is SHARES and COST with a space between, such as "
                              "'100 2450.5'");
    case HoldingFault::SharesNotWhole:
        return QStringLiteral("SHARES is a whole number, such as 100 or -100 for a short "
                              "position");
    case HoldingFault::SharesZero:
        return QStringLiteral("SHARES of 0 is no holding");
    case HoldingFault::SharesTooMany:
        return QStringLiteral("SHARES is at most %1 either way").arg(kMaxShares);
    case HoldingFault::CostNotNumber:
        return QStringLiteral("COST is yen with at most four decimals, such as 2450.5");
    case HoldingFault::CostNotAbove0:
        return QStringLiteral("COST is above 0");
    case HoldingFault::CostTooHigh:
        return QStringLiteral("COST is below %1").arg(kCostBelow);
    }
    return {};
}

// Takes its limits from the constants that the check uses, so the listed form follows when they
// change.
QString HoldingListedForm() {
    return QStringLiteral("SHARES COST: whole shares 1 to %1 (minus for a short position), average "
                          "cost in yen above 0 and below %2 with at most %3 decimals, such as 100 "
                          "2450.5")
        .arg(kMaxShares)
        .arg(kCostBelow)
        .arg(kCostPlaces);
}

} // namespace tickwin::holdings
