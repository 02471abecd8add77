/*
 * Tells whether a value fits the kind of its key, and words the refusal if not. ValueProblem asks
 * FormInCommon first and turns to the registered checks only for a kind that function leaves open.
 * In both, an empty string means the value is accepted and any other text is the expected form,
 * which ends up in the message.
 */
#include "common/setting_checks.h"

#include "common/conversions.h"
#include "common/stock_code.h"

#include <map>
#include <optional>

namespace tickwin::common {

namespace {

// The checks registered by the folders above; filled while the program starts, before any check.
std::map<SettingKind, FormCheck>& ChecksAbove() {
    // Built on first use, so a registration made while another source file's constants are
    // initialised finds the map ready, whatever order the files start in.
    static std::map<SettingKind, FormCheck> checks;
    return checks;
}

// The forms of the kinds whose readers live in common/; nothing for a kind checked above it.
std::optional<QString> FormInCommon(const SettingKey& key, const QString& value) {
    // Three results must stay apart: an empty string accepts, a text refuses, and nullopt sends
    // ValueProblem to the registered checks.
    switch (key.kind) {
    case SettingKind::Colour:
        return ToInt32(value) ? QString()
                              : QStringLiteral("a colour as a whole number, such as 16744576 or "
                                               "-2147483630");
    case SettingKind::CheckValue:
        // Some readers take only "1" for on, others any number from 0 to 2.
        return value == u"0" || value == u"1" ? QString() : QStringLiteral("0 or 1");
    case SettingKind::Seconds: {
        const std::optional<float> seconds = ToSingle(value);
        // A max of 0 means the key has no bounds, as for SleepTime, and being numeric is enough.
        // With bounds both ends are refused: PageTimeout (0, 86400) takes 0.5 but neither 0 nor
        // 86400.
        if (key.max == 0)
            return IsNumericText(value) ? QString()
                                        : QStringLiteral("a number of seconds, such as 120 or 1.5");
        return seconds && *seconds > float(key.min) && *seconds < float(key.max)
                   ? QString()
                   : QStringLiteral("a number of seconds above %1 and below %2")
                         .arg(key.min)
                         .arg(key.max);
    }
    case SettingKind::Twips:
        return ToSingle(value) ? QString()
                               : QStringLiteral("a number of twips, such as 5940 or -120");
    case SettingKind::Percentage: {
        // A failed conversion is empty and must be tested before it is dereferenced. Both ends are
        // accepted here: with 0 to 100, "100" passes and "101" does not.
        const std::optional<qint16> percent = ToInt16(value);
        return percent && *percent >= key.min && *percent <= key.max
                   ? QString()
                   : QStringLiteral("a whole number from %1 to %2").arg(key.min).arg(key.max);
    }
    case SettingKind::Integer: {
        const std::optional<qint32> number = ToInt32(value);
        return number && *number >= key.min && *number <= key.max
                   ? QString()
                   : QStringLiteral("a whole number from %1 to %2").arg(key.min).arg(key.max);
    }
    case SettingKind::StockCode:
        return value.isEmpty() || StockCode::FromText(value)
                   ? QString()
                   : QStringLiteral("a stock code (four digits such as 4755, or with a letter "
                                    "such as 130A) or nothing");
    case SettingKind::File: // a path, found or not when it is read
    case SettingKind::Text: // compared as written
        return QString();
    case SettingKind::Sessions:
    case SettingKind::DateList:
    case SettingKind::Host:
    case SettingKind::AlertRule:
    case SettingKind::Holding:
        break;
    }
    return std::nullopt;
}

} // namespace

bool RegisterKindCheck(SettingKind kind, FormCheck form) {
    // A second registration for the same kind replaces the first.
    ChecksAbove()[kind] = form;
    return true;
}

QString ValueProblem(const SettingKey& key, const QString& value, const QString& part) {
    std::optional<QString> form = FormInCommon(key, value);
    if (!form) {
        const auto check = ChecksAbove().find(key.kind);
        form = check == ChecksAbove().end()
                   ? QStringLiteral("a value of kind %1, which this program cannot check")
                         .arg(KindName(key.kind))
                   : check->second(key, value);
    }
    if (form->isEmpty())
        return {};
    // One arg call with all four texts fills the places in a single pass, so a "%1" inside the
    // user's value is shown as typed and not replaced.
    return QStringLiteral("%1 %2 takes %3, not \"%4\"")
        .arg(key.sectionName(), key.name(part), *form, value);
}

} // namespace tickwin::common
