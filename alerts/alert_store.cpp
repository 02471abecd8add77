#include "alerts/alert_store.h"

#include "common/conversions.h"
#include "common/setting_keys.h"
#include "common/settings.h"

namespace tickwin::alerts {

QString AlertKeyName(const QString& codeText) {
    return common::keys::Alert.name(codeText);
}

QString ReadAlertText(const QString& codeText, const QString& folder) {
    const common::Settings settings(folder);
    const std::optional<qint16> number = common::ToInt16(AlertKeyName(codeText));
    if (number && settings.stored(common::keys::Alert, codeText) == common::kNotFound)
        return settings.text(common::keys::Alert, QString::number(*number));
    return settings.text(common::keys::Alert, codeText);
}

void WriteAlertText(const QString& codeText, const QString& text, const QString& folder) {
    common::WriteSetting(common::keys::Alert, text, folder, codeText);
}

} // namespace tickwin::alerts
