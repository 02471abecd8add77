#include "broker/page_map.h"

#include "common/setting_keys.h"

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
    using common::ReadIntegerSetting;
    using common::ReadTextSetting;
    return {
        .nameElement = ReadIntegerSetting(NameElement, folder),
        .nameElementLoggedIn = ReadIntegerSetting(NameElementLoggedIn, folder),
        .priceLabel = ReadTextSetting(PriceLabel, folder),
        .changeLabel = ReadTextSetting(ChangeLabel, folder),
        .volumeLabel = ReadTextSetting(VolumeLabel, folder),
        .delayNotice = ReadTextSetting(DelayNotice, folder),
        .quoteFormIndex = ReadIntegerSetting(QuoteFormIndex, folder),
        .loginFormIndex = ReadIntegerSetting(LoginFormIndex, folder),
        .maintenanceBelow = ReadIntegerSetting(MaintenanceBelow, folder),
        .loggedInFrom = ReadIntegerSetting(LoggedInFrom, folder),
        .userIdField = ReadTextSetting(UserIdField, folder),
        .passwordField = ReadTextSetting(PasswordField, folder),
    };
}

} // namespace tickwin::broker
