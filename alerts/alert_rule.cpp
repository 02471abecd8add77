/*
 * Turns alert text into a rule and back, and compares reads with its limits. Stored terms and
 * dialog fields both pass through LimitValue, so neither way lets in a number that would not
 * survive being written and read again. AlertRuleFromFields and BadAlertField share FieldValue and
 * so agree on what is valid. CrossAlerts needs the same AlertState at each read of a code, since a
 * crossing is a change between two reads; AlertBody words one crossing.
 */
#include "alerts/alert_rule.h"

#include "quotes/quote_price.h"

#include <QLocale>
#include <cmath>

namespace tickwin::alerts {
namespace {

// A limit: a number above zero, commas as thousands separators allowed, that reads back from
// its written form (32 digits may round up to a 33-digit number, longer than a limit may be).
std::optional<double> LimitValue(const QString& text) {
    const std::optional<double> value = quotes::PriceFromCaption(text);
    // The last test compares optionals: a written form that cannot be read gives none, which
    // differs from value and is refused too.
    if (!value || *value <= 0 || quotes::PriceFromCaption(LimitText(*value)) != value)
        return std::nullopt;
    return value;
}

// A field of the dialog: empty leaves slot as it is; false when it holds no limit.
bool FieldValue(const QString& text, std::optional<double>& slot) {
    const QString normal = text.normalized(QString::NormalizationForm_KC).trimmed();
    if (normal.isEmpty())
        return true;
    // A bad text empties slot as well, so no value from an earlier call stays in it.
    slot = LimitValue(normal);
    return slot.has_value();
}

} // namespace

AlertRule ParseAlertRule(const QString& text, QStringList* rejected) {
    AlertRule rule;
    // Normalized before the split, so a full-width semicolon separates terms and full-width signs
    // match the prefixes below.
    const QString normal = text.normalized(QString::NormalizationForm_KC);
    for (QString term : normal.split(u';')) {
        // Spaces go from inside a term too: "> = 830" becomes ">=830".
        term.remove(u' ').remove(u'\t');
        if (term.isEmpty())
            continue;
        std::optional<double>* slot = nullptr;
        qsizetype skip = 0;
        if (term.startsWith(QLatin1String("%>="))) {
            slot = &rule.movePercent;
            skip = 3;
        } else if (term.startsWith(QLatin1String(">="))) {
            slot = &rule.upper;
            skip = 2;
        } else if (term.startsWith(QLatin1String("<="))) {
            slot = &rule.lower;
            skip = 2;
        }
        const std::optional<double> value =
            slot ? LimitValue(term.mid(skip)) : std::optional<double>();
        // An unknown prefix leaves slot null and value empty, so slot is dereferenced only when
        // set. A refused term leaves an earlier one of its kind standing: ">=830;>=0" keeps 830.
        if (!value) {
            if (rejected)
                *rejected << term;
            continue;
        }
        *slot = value;
    }
    return rule;
}

QString LimitText(double value) {
    // Plain decimals, as a limit is read, with the fewest digits that give the value again.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString FormatAlertRule(const AlertRule& rule) {
    QStringList terms;
    if (rule.upper)
        terms << QStringLiteral(">=") + LimitText(*rule.upper);
    if (rule.lower)
        terms << QStringLiteral("<=") + LimitText(*rule.lower);
    if (rule.movePercent)
        terms << QStringLiteral("%>=") + LimitText(*rule.movePercent);
    return terms.join(u';');
}

std::optional<AlertRule> AlertRuleFromFields(const QString& upper, const QString& lower,
                                             const QString& movePercent) {
    AlertRule rule;
    if (!FieldValue(upper, rule.upper) || !FieldValue(lower, rule.lower) ||
        !FieldValue(movePercent, rule.movePercent))
        return std::nullopt;
    return rule;
}

std::optional<AlertLimit> BadAlertField(const QString& upper, const QString& lower,
                                        const QString& movePercent) {
    // One scratch value serves all three fields; an empty field may leave the previous number in
    // it, but only the returned bool counts here.
    std::optional<double> value;
    for (const auto& [text, limit] : {std::pair{&upper, AlertLimit::Upper},
                                      {&lower, AlertLimit::Lower},
                                      {&movePercent, AlertLimit::Move}}) {
        if (!FieldValue(*text, value))
            return limit;
    }
    return std::nullopt;
}

std::vector<AlertCrossing> CrossAlerts(const AlertRule& rule, AlertState& state,
                                       std::optional<double> price,
                                       std::optional<double> changePercent) {
    std::vector<AlertCrossing> crossings;
    const auto check = [&](const std::optional<double>& limit, std::optional<double> value,
                           bool& beyondBefore, AlertLimit kind, auto beyond) {
        // Clearing the flag lets a limit set again later count as crossed at its first read
        // beyond.
        if (!limit) {
            beyondBefore = false;
            return;
        }
        if (!value)
            return;
        const bool now = beyond(*value, *limit);
        // With an upper limit of 830, the reads 829, 830, 835, 828, 831 give crossings at 830 and
        // 831: the flag holds through 835 and falls at 828.
        if (now && !beyondBefore)
            crossings.push_back({kind, *limit});
        beyondBefore = now;
    };
    check(rule.upper, price, state.upper, AlertLimit::Upper,
          [](double v, double l) { return v >= l; });
    check(rule.lower, price, state.lower, AlertLimit::Lower,
          [](double v, double l) { return v <= l; });
    // Compared by size, so -3.2 crosses a limit of 3 as 3.2 does; going straight from one to the
    // other is no second crossing.
    check(rule.movePercent, changePercent, state.move, AlertLimit::Move,
          [](double v, double l) { return std::abs(v) >= l; });
    return crossings;
}

QString AlertSummary() {
    return QStringLiteral(u"株価アラート");
}

QString AlertBody(const QString& code, const QString& name, const QString& priceCaption,
                  const QString& changeCaption, const AlertCrossing& crossing) {
    // This arg fills its three places in one pass, so a name containing "%1" stays as it is. The
    // limit goes into a separate literal below, for the same reason.
    const QString head = QStringLiteral(u"%1 %2 現値 %3").arg(code, name, priceCaption.trimmed());
    switch (crossing.limit) {
    case AlertLimit::Upper:
        return head + QStringLiteral(u"（上限 %1 以上）").arg(LimitText(crossing.threshold));
    case AlertLimit::Lower:
        return head + QStringLiteral(u"（下限 %1 以下）").arg(LimitText(crossing.threshold));
    case AlertLimit::Move:
        break;
    }
    return head + QStringLiteral(u" 前比 %1（変動 %2% 以上）")
                      .arg(changeCaption.trimmed(), LimitText(crossing.threshold));
}

} // namespace tickwin::alerts
