#include "broker/page_map.h"

#include "common/setting_keys.h"
#include "common/setting_reader.h"
#include "common/settings.h"

namespace tickwin::broker {
namespace {

// The defaults of the key table, read as the settings file's values are.
struct DesignedValues {
    int integer(const common::SettingKey& key) const { return key.fallbackValue().toInt(); }
    QString text(const common::SettingKey& key) const { return key.fallbackValue(); }
};

// Every field with its key, once, for the designed map and the stored one alike.
template <typename Values> PageMap MapOf(const Values& values) {
    using namespace common::keys;
    return {
        .nameElement = qsizetype(values.integer(NameElement)),
        .nameElementLoggedIn = qsizetype(values.integer(NameElementLoggedIn)),
        .priceLabel = values.text(PriceLabel),
        .changeLabel = values.text(ChangeLabel),
        .volumeLabel = values.text(VolumeLabel),
        .delayNotice = values.text(DelayNotice),
        .quoteFormIndex = values.integer(QuoteFormIndex),
        .loginFormIndex = values.integer(LoginFormIndex),
        .maintenanceBelow = qsizetype(values.integer(MaintenanceBelow)),
        .loggedInFrom = qsizetype(values.integer(LoggedInFrom)),
        .userIdField = values.text(UserIdField),
        .passwordField = values.text(PasswordField),
    };
}

} // namespace

const PageMap& DesignedPageMap() {
    static const PageMap map = MapOf(DesignedValues());
    return map;
}

PageMap LoadPageMap(const QString& folder) {
    // One reading of the file for the twelve: it is read again before every quote.
    return MapOf(common::Settings(folder));
}

} // namespace tickwin::broker
