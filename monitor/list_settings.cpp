/*
 * Gathers the list window's options from two sources: the switches and the stored corner come from
 * the settings file in the folder, the colours from the shared colour texts.
 */
#include "monitor/list_settings.h"

#include "common/colours.h"
#include "common/setting_keys.h"
#include "common/settings.h"

namespace tickwin::monitor {

ListSettings ReadListSettings(const QString& folder) {
    const common::Settings settings(folder);
    const common::ColourSettings& colours = common::Colours();
    // The key only supplies the fallback here; the text to convert comes from the shared colours.
    const auto colour = [](const QString& text, const common::SettingKey& key) {
        return common::ColourFromSetting(text, key.firstStartValue());
    };
    ListSettings list;
    list.volumeColumn = settings.isOn(common::keys::ViewDekidaka);
    list.topmost = settings.isOn(common::keys::FormView);
    // Both stay in twips, while ShownListPlace works in pixels, so they need converting before
    // they go there.
    list.top = settings.twips(common::keys::SubFormTop);
    list.left = settings.twips(common::keys::SubFormLeft);
    list.back = colour(colours.BackColor, common::keys::BackColor);
    list.nameBack = colour(colours.NLabelColor, common::keys::NLabelColor);
    list.dataBack = colour(colours.GLabelColor, common::keys::GLabelColor);
    list.text = colour(colours.FontColor, common::keys::FontColor);
    return list;
}

} // namespace tickwin::monitor
