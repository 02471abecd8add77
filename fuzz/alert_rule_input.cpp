#include "fuzz/alert_rule_input.h"

#include "alerts/alert_rule.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tickwin::fuzz {
namespace {

using alerts::AlertRule;

void Require(bool rule) {
    if (!rule)
        std::abort();
}

QString FieldText(const std::optional<double>& limit) {
    return limit ? alerts::LimitText(*limit) : QString();
}

// A rule the program holds: its limits are numbers above zero, its stored form reads back as
// the same rule without a skipped term, and the dialog shows it in fields that give it again.
void CheckWrittenForm(const AlertRule& rule) {
    for (const std::optional<double>& limit : {rule.upper, rule.lower, rule.movePercent})
        Require(!limit || (std::isfinite(*limit) && *limit > 0));
    const QString stored = alerts::FormatAlertRule(rule);
    Require(stored.isEmpty() == rule.empty());
    QStringList rejected;
    Require(alerts::ParseAlertRule(stored, &rejected) == rule);
    Require(rejected.isEmpty());
    Require(alerts::AlertRuleFromFields(FieldText(rule.upper), FieldText(rule.lower),
                                        FieldText(rule.movePercent)) == rule);
}

// A read right at a limit crosses it once; the same read again crosses nothing.
void CheckCrossings(const AlertRule& rule) {
    alerts::AlertState state;
    const std::vector<alerts::AlertCrossing> first =
        alerts::CrossAlerts(rule, state, rule.upper, rule.movePercent);
    Require(!rule.upper ||
            std::count(first.begin(), first.end(),
                       alerts::AlertCrossing{alerts::AlertLimit::Upper, *rule.upper}) == 1);
    Require(!rule.movePercent ||
            std::count(first.begin(), first.end(),
                       alerts::AlertCrossing{alerts::AlertLimit::Move, *rule.movePercent}) == 1);
    Require(alerts::CrossAlerts(rule, state, rule.upper, rule.movePercent).empty());
}

} // namespace

void FuzzAlertRule(QByteArrayView input) {
    const QString text = QString::fromUtf8(input);
    const AlertRule stored = alerts::ParseAlertRule(text);
    CheckWrittenForm(stored);
    CheckCrossings(stored);

    QStringList fields = text.split(u'\n');
    fields.resize(3);
    const std::optional<AlertRule> typed =
        alerts::AlertRuleFromFields(fields[0], fields[1], fields[2]);
    if (!typed)
        return;
    // An empty field is no limit, and only an empty one.
    Require(fields[0].trimmed().isEmpty() == !typed->upper);
    Require(fields[1].trimmed().isEmpty() == !typed->lower);
    Require(fields[2].trimmed().isEmpty() == !typed->movePercent);
    CheckWrittenForm(*typed);
    CheckCrossings(*typed);
}

} // namespace tickwin::fuzz
