#pragma once
// Price alerts of one stock code: the stored form, and when a read crosses a limit.
//
// Stored in the settings file as ALERT / <code> = terms separated by ';', for example
// "4755=>=830;<=790;%>=3":
//   >=P   the price reaches P or more (upper limit)
//   <=P   the price falls to P or less (lower limit)
//   %>=N  the day's change, in percent of the previous close as the page gives it, reaches N
//         or more in either direction
// Numbers are plain decimals; thousands commas are accepted. Reading is tolerant: spaces,
// full-width characters and an empty term are ignored, a term that is not understood is skipped
// (and reported), and of a term given twice the last one counts. Writing gives the terms in the
// order above, numbers without needless digits, so writing what was read gives the same rule.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tickwin::alerts {

struct AlertRule {
    std::optional<double> upper;       // >=
    std::optional<double> lower;       // <=
    std::optional<double> movePercent; // %>=

    bool empty() const { return !upper && !lower && !movePercent; }
    friend bool operator==(const AlertRule&, const AlertRule&) = default;
};

// rejected, when given, receives the terms that were skipped.
AlertRule ParseAlertRule(const QString& text, QStringList* rejected = nullptr);
QString FormatAlertRule(const AlertRule& rule);

enum class AlertLimit { Upper, Lower, Move };

// The three fields of the alert dialog: each empty (no limit) or a number above zero. Nothing
// when a field holds anything else.
std::optional<AlertRule> AlertRuleFromFields(const QString& upper, const QString& lower,
                                             const QString& movePercent);
// The first of the three fields that holds something else; none when all three will do.
std::optional<AlertLimit> BadAlertField(const QString& upper, const QString& lower,
                                        const QString& movePercent);
// A limit as it is written and shown: 830, 2871.5.
QString LimitText(double value);

struct AlertCrossing {
    AlertLimit limit = AlertLimit::Upper;
    double threshold = 0;

    friend bool operator==(const AlertCrossing&, const AlertCrossing&) = default;
};

// Which limits the last read of a code stood beyond. Fresh state: none, so a first read that is
// already beyond a limit counts as a crossing.
struct AlertState {
    bool upper = false;
    bool lower = false;
    bool move = false;
};

// The limits this read crosses: beyond it now and not at the read before. A read without a
// price (or without a percentage, for the change limit) leaves that state as it was.
std::vector<AlertCrossing> CrossAlerts(const AlertRule& rule, AlertState& state,
                                       std::optional<double> price,
                                       std::optional<double> changePercent);

// The notification's text, naming the code, the name, the price and the limit crossed.
QString AlertSummary();
QString AlertBody(const QString& code, const QString& name, const QString& priceCaption,
                  const QString& changeCaption, const AlertCrossing& crossing);

} // namespace tickwin::alerts
