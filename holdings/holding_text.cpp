/*
 * Turns amounts, percentages and holdings into display text. The yen texts round first and then go
 * through GroupedText, which sets the sign and the decimal places aside so that Grouped sees bare
 * digits. A missing amount becomes kNotKnown, and HoldingTipLines builds the tooltip from these
 * same functions.
 */
#include "holdings/holding_text.h"

namespace tickwin::holdings {
namespace {

QString Grouped(const QString& digits) {
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A comma goes where the digits left are a multiple of three: for "1234567" before i = 1
        // and i = 4, giving "1,234,567". The test i > 0 keeps "123" from starting with one.
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

// The plain text of a value, grouped before its point.
QString GroupedText(const quotes::Decimal& value) {
    QString text = value.toString();
    // The sign must go before grouping: counted as a digit it would turn "-123456" into
    // "-,123,456".
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(u'.');
    const QString whole = point < 0 ? text : text.left(point);
    const QString places = point < 0 ? QString() : text.mid(point);
    return (negative ? QStringLiteral("-") : QString()) + Grouped(whole) + places;
}

} // namespace

QString YenText(const std::optional<quotes::Decimal>& amount) {
    if (!amount)
        return kNotKnown;
    return GroupedText(quotes::RoundedWhole(*amount));
}

QString SignedYenText(const std::optional<quotes::Decimal>& amount) {
    if (!amount)
        return kNotKnown;
    const quotes::Decimal whole = quotes::RoundedWhole(*amount);
    // The sign is judged after rounding, so a gain of 0.4 shows as "0" and not "+0". A minus comes
    // from GroupedText.
    return (whole.units() > 0 ? QStringLiteral("+") : QString()) + GroupedText(whole);
}

QString PercentText(const std::optional<quotes::Decimal>& percent) {
    if (!percent)
        return kNotKnown;
    // Integer division cuts towards zero: 12.349 shows as "+12.34%", and -0.004 becomes 0
    // hundredths and so has no sign.
    const quotes::Decimal::Units hundredths = percent->units() / (quotes::Decimal::kScale / 100);
    const quotes::Decimal::Units magnitude = hundredths < 0 ? -hundredths : hundredths;
    const QString sign = hundredths > 0   ? QStringLiteral("+")
                         : hundredths < 0 ? QStringLiteral("-")
                                          : QString();
    const QString whole =
        GroupedText(quotes::Decimal::FromUnits(magnitude / 100 * quotes::Decimal::kScale));
    // The padding keeps a leading zero of the places: 1205 hundredths give "12" and "05", not
    // "12.5".
    return sign + whole + u'.' + QString::number(int(magnitude % 100)).rightJustified(2, u'0') +
           u'%';
}

QString PriceText(const quotes::Decimal& price) {
    return GroupedText(price);
}

QStringList HoldingTipLines(const Holding& holding, const HoldingFigures& figures) {
    // An amount not known stands without its unit.
    const auto yen = [](const std::optional<quotes::Decimal>& amount, const QString& text) {
        return amount ? text + u'円' : text;
    };
    QString gain = QStringLiteral(u"損益 ") + yen(figures.gain, SignedYenText(figures.gain));
    // The percentage is added only beside a known gain, so an unknown gain shows kNotKnown once
    // and not twice.
    if (figures.gain)
        gain += QStringLiteral(" (%1)").arg(PercentText(figures.gainPercent));
    return {
        QStringLiteral(u"保有 %1株 平均取得単価 %2円")
            .arg(GroupedText(quotes::Decimal::FromWhole(holding.shares)), PriceText(holding.cost)),
        QStringLiteral(u"評価額 ") + yen(figures.value, YenText(figures.value)), gain,
        QStringLiteral(u"前日比損益 ") + yen(figures.dayGain, SignedYenText(figures.dayGain))};
}

} // namespace tickwin::holdings
