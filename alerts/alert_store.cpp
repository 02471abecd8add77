/*
 * Reads, checks and writes the alert text of one code in the settings file. Reading can fall back
 * to a key spelled as a number, while writing uses the code as given.
 */
#include "alerts/alert_store.h"

#include "alerts/alert_rule.h"
#include "common/conversions.h"
#include "common/setting_keys.h"
#include "common/settings.h"

namespace tickwin::alerts {

QString AlertKeyName(const QString& codeText) {
    return common::keys::Alert.name(codeText);
}

QString ReadAlertText(const QString& codeText, const QString& folder, QString* keyRead) {
    const common::Settings settings(folder);
    QString key = codeText;
    const std::optional<qint16> number = common::ToInt16(AlertKeyName(codeText));
    // The code's own key wins. For "0123" the key "123" is tried only when "0123" is not stored.
    if (number && settings.stored(common::keys::Alert, codeText) == common::kNotFound)
        key = QString::number(*number);
    if (keyRead) {
        *keyRead = settings.stored(common::keys::Alert, key) == common::kNotFound
                       ? QString()
                       : AlertKeyName(key);
    }
    return settings.text(common::keys::Alert, key);
}

// An empty result means the value is accepted. For ">=830;abc" the message names abc as the term
// not understood.
QString AlertRuleForm(const common::SettingKey&, const QString& value) {
    QStringList rejected;
    ParseAlertRule(value, &rejected);
    if (rejected.isEmpty())
        return {};
    return QStringLiteral("limits such as >=830;<=790;%>=3 (not understood: %1)")
        .arg(rejected.join(QStringLiteral(", ")));
}

void WriteAlertText(const QString& codeText, const QString& text, const QString& folder) {
    common::WriteSetting(common::keys::Alert, text, folder, codeText);
}

} // namespace tickwin::alerts
