#include "alerts/alert_store.h"

#include "common/conversions.h"
#include "common/setting_keys.h"
#include "common/stock_code.h"

namespace tickwin::alerts {

QString AlertKeyName(const QString& codeText) {
    return common::CodeKeyText(codeText.trimmed());
}

QString ReadAlertText(const QString& codeText, const QString& folder) {
    const QString key = AlertKeyName(codeText);
    const std::optional<qint16> number = common::ToInt16(key);
    const QString numberKey = number ? QString::number(*number) : key;
    const QStringList stored = common::ReadSettings(
        common::keys::Alert.sectionName(),
        {common::keys::Alert.name(key), common::keys::Alert.name(numberKey)}, folder);
    return common::SettingOr(common::keys::Alert,
                             stored[0] != common::kNotFound ? stored[0] : stored[1]);
}

void WriteAlertText(const QString& codeText, const QString& text, const QString& folder) {
    common::WriteSetting(common::keys::Alert, text, folder, AlertKeyName(codeText));
}

} // namespace tickwin::alerts
