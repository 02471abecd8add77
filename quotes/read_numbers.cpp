/*
 * Parses number texts in two steps: a pattern for each kind of text decides whether the trimmed
 * text is acceptable, then Number strips the commas and hands a plain form to DecimalFromText.
 * NumbersOfTexts runs the three parsers independently, so an unreadable price leaves the change
 * and volume intact.
 */
#include "quotes/read_numbers.h"

#include <QRegularExpression>

namespace tickwin::quotes {
namespace {

// With the four decimal places this makes the 34 digits DecimalFromText accepts.
constexpr int kMaxWholeDigits = 30;
// Longer than any number of the forms above: not worth a match.
constexpr qsizetype kMaxText = 64;

// The whole digits grouped in threes or not at all, then the places.
const QString kNumber = QStringLiteral(R"(([0-9]{1,3}(?:,[0-9]{3})+|[0-9]+)(?:\.([0-9]{1,4}))?)");

std::optional<Decimal> Number(const QString& whole, const QString& places, bool negative) {
    QString digits = whole;
    digits.remove(u',');
    // Counted without commas, so a grouped and an ungrouped number have the same limit.
    if (digits.size() > kMaxWholeDigits)
        return std::nullopt;
    const QString plain = (negative ? QStringLiteral("-") : QString()) + digits +
                          (places.isEmpty() ? QString() : u'.' + places);
    return DecimalFromText(plain);
}

} // namespace

std::optional<Decimal> PriceNumber(const QString& text) {
    static const QRegularExpression kPrice(u'^' + kNumber + u'$');
    const QString trimmed = text.trimmed();
    if (trimmed.size() > kMaxText)
        return std::nullopt;
    const QRegularExpressionMatch match = kPrice.match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    return Number(match.captured(1), match.captured(2), false);
}

std::optional<Decimal> VolumeNumber(const QString& text) {
    static const QRegularExpression kVolume(
        QStringLiteral(R"(^([0-9]{1,3}(?:,[0-9]{3})+|[0-9]+)$)"));
    const QString trimmed = text.trimmed();
    if (trimmed.size() > kMaxText)
        return std::nullopt;
    const QRegularExpressionMatch match = kVolume.match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    return Number(match.captured(1), {}, false);
}

// Captures 1 to 3 are the amount's sign, whole digits and places; 4 to 6 are the same for the
// percentage.
ChangeNumbers ChangeNumber(const QString& text) {
    static const QRegularExpression kChange(QStringLiteral("^([+-]?)") + kNumber +
                                            QStringLiteral(R"((?:\s*\(\s*([+-]?))") + kNumber +
                                            QStringLiteral(R"(\s*%\s*\))?$)"));
    const QString trimmed = text.trimmed();
    if (trimmed.size() > kMaxText)
        return {};
    const QRegularExpressionMatch match = kChange.match(trimmed);
    if (!match.hasMatch())
        return {};
    const QString sign = match.captured(1);
    std::optional<Decimal> amount = Number(match.captured(2), match.captured(3), sign == u"-");
    // An unsigned 15 gives nothing, while an unsigned 0 passes.
    if (!amount || (sign.isEmpty() && amount->units() != 0))
        return {};
    // Capture 5 is unset when the parentheses are absent, which leaves the amount valid alone.
    if (!match.hasCaptured(5))
        return {amount, std::nullopt};
    const QString percentSign = match.captured(4);
    std::optional<Decimal> percent =
        Number(match.captured(5), match.captured(6), percentSign == u"-");
    // A bad percentage discards the amount too: +15 (0.48%) yields neither.
    if (!percent || (percentSign.isEmpty() && percent->units() != 0))
        return {};
    // A rise with a falling percentage is a misread, not a number to compute with.
    if ((amount->units() > 0 && percent->units() < 0) ||
        (amount->units() < 0 && percent->units() > 0))
        return {};
    // The strict comparisons above let a zero on either side through, so +1 (0.00%) keeps both
    // numbers.
    return {amount, percent};
}

ReadNumbers NumbersOfTexts(const QString& price, const QString& change, const QString& volume) {
    const ChangeNumbers changed = ChangeNumber(change);
    return {PriceNumber(price), changed.amount, changed.percent, VolumeNumber(volume)};
}

} // namespace tickwin::quotes
