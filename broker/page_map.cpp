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
    // One reading of the file for the twelve: it is read again before every quote.
    const common::Settings s(folder);
    return {
        .nameElement = s.integer(NameElement),
        .nameElementLoggedIn = s.integer(NameElementLoggedIn),
        .priceLabel = s.text(PriceLabel),
        .changeLabel = s.text(ChangeLabel),
        .volumeLabel = s.text(VolumeLabel),
        .delayNotice = s.text(DelayNotice),
        .quoteFormIndex = s.integer(QuoteFormIndex),
        .loginFormIndex = s.integer(LoginFormIndex),
        .maintenanceBelow = s.integer(MaintenanceBelow),
        .loggedInFrom = s.integer(LoggedInFrom),
        .userIdField = s.text(UserIdField),
        .passwordField = s.text(PasswordField),
    };
}

PageMap CurrentPageMap() {
    return LoadPageMap(common::GetWindowsFolder());
}

} // namespace tickwin::broker
