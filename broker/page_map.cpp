#include "broker/page_map.h"

#include "common/setting_keys.h"
#include "common/settings.h"

namespace tickwin::broker {
namespace {

int Designed(const common::SettingKey& key) {
    return key.fallbackValue().toInt();
}

} // namespace

const PageMap& DesignedPageMap() {
    using namespace common::keys;
    static const PageMap map{
        .nameElement = Designed(NameElement),
        .nameElementLoggedIn = Designed(NameElementLoggedIn),
        .priceLabel = PriceLabel.fallbackValue(),
        .changeLabel = ChangeLabel.fallbackValue(),
        .volumeLabel = VolumeLabel.fallbackValue(),
        .delayNotice = DelayNotice.fallbackValue(),
        .quoteFormIndex = Designed(QuoteFormIndex),
        .loginFormIndex = Designed(LoginFormIndex),
        .maintenanceBelow = Designed(MaintenanceBelow),
        .loggedInFrom = Designed(LoggedInFrom),
        .userIdField = UserIdField.fallbackValue(),
        .passwordField = PasswordField.fallbackValue(),
    };
    return map;
}

PageMap LoadPageMap(const QString& folder) {
    using namespace common::keys;
    using common::IntegerSetting;
    using common::TextSetting;
    // One reading of the file for the twelve: it is read again before every quote.
    const QStringList v =
        common::ReadSettings({&NameElement, &NameElementLoggedIn, &PriceLabel, &ChangeLabel,
                              &VolumeLabel, &DelayNotice, &QuoteFormIndex, &LoginFormIndex,
                              &MaintenanceBelow, &LoggedInFrom, &UserIdField, &PasswordField},
                             folder);
    return {
        .nameElement = IntegerSetting(NameElement, v[0]),
        .nameElementLoggedIn = IntegerSetting(NameElementLoggedIn, v[1]),
        .priceLabel = TextSetting(PriceLabel, v[2]),
        .changeLabel = TextSetting(ChangeLabel, v[3]),
        .volumeLabel = TextSetting(VolumeLabel, v[4]),
        .delayNotice = TextSetting(DelayNotice, v[5]),
        .quoteFormIndex = IntegerSetting(QuoteFormIndex, v[6]),
        .loginFormIndex = IntegerSetting(LoginFormIndex, v[7]),
        .maintenanceBelow = IntegerSetting(MaintenanceBelow, v[8]),
        .loggedInFrom = IntegerSetting(LoggedInFrom, v[9]),
        .userIdField = TextSetting(UserIdField, v[10]),
        .passwordField = TextSetting(PasswordField, v[11]),
    };
}

PageMap CurrentPageMap() {
    return LoadPageMap(common::GetWindowsFolder());
}

} // namespace tickwin::broker
