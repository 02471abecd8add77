/*
 * Gathers the quote list window's stored options and the current colours into one plain value.
 */
#include "monitor/list_settings.h"

#include "common/setting_keys.h"
#include "common/setting_reader.h"
#include "common/settings.h"

namespace tickwin::monitor {

ListSettings ReadListSettings(const QString& folder) {
    // One settings object serves all the lookups below and ends with this call; the result holds
    // its own values.
    const common::Settings settings(folder);
    ListSettings list;
    list.volumeColumn = settings.isOn(common::keys::ViewDekidaka);
    list.topmost = settings.isOn(common::keys::FormView);
    list.top = settings.twips(common::keys::SubFormTop);
    list.left = settings.twips(common::keys::SubFormLeft);
    list.colours = common::CurrentListColours();
    list.riseFall = common::RiseFallModeOf(settings);
    return list;
}

} // namespace tickwin::monitor
