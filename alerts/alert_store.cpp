/*
 * Maps a code to its ALERT entry and registers the rule parser as the check of such values.
 * Writing uses the code's own text as the key, while reading falls back to its number, so an entry
 * written here takes precedence over one left under the number.
 */
#include "alerts/alert_store.h"

#include "alerts/alert_rule.h"
#include "common/setting_checks.h"
#include "common/setting_keys.h"
#include "common/setting_reader.h"
#include "common/setting_writes.h"
#include "common/settings.h"

namespace tickwin::alerts {

QString AlertKeyName(const common::StockCode& code) {
    return common::keys::Alert.name(code.text());
}

QString ReadAlertText(const common::StockCode& code, const QString& folder, QString* keyRead) {
    return ReadAlertText(code, common::Settings(folder), keyRead);
}

QString ReadAlertText(const common::StockCode& code, const common::Settings& settings,
                      QString* keyRead) {
    QString key = code.text();
    const std::optional<int> number = code.number();
    // For "0123" the second key tried is "123"; a code without a number keeps its own key
    // throughout.
    if (number && settings.stored(common::keys::Alert, key) == common::kNotFound)
        key = QString::number(*number);
    if (keyRead) {
        *keyRead = settings.stored(common::keys::Alert, key) == common::kNotFound
                       ? QString()
                       : common::keys::Alert.name(key);
    }
    return settings.text(common::keys::Alert, key);
}

QString AlertRuleForm(const common::SettingKey&, const QString& value) {
    QStringList rejected;
    ParseAlertRule(value, &rejected);
    if (rejected.isEmpty())
        return {};
    return QStringLiteral("limits such as >=830;<=790;%>=3 (not understood: %1)")
        .arg(rejected.join(QStringLiteral(", ")));
}

namespace {
// The check is registered as this variable is initialized, with no call from elsewhere; its value
// is not read.
[[maybe_unused]] const bool kAlertRuleChecked =
    common::RegisterKindCheck(common::SettingKind::AlertRule, AlertRuleForm);
} // namespace

void WriteAlertText(const common::StockCode& code, const QString& text, const QString& folder) {
    common::WriteSetting(common::keys::Alert, text, folder, code.text());
}

} // namespace tickwin::alerts
