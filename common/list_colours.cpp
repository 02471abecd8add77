/*
 * Converts the four colour texts afresh on each call and caches nothing, so a window sees changed
 * settings only by calling again.
 */
#include "common/list_colours.h"

#include "common/colours.h"
#include "common/setting_keys.h"
#include "common/settings.h"

namespace tickwin::common {

ListColours CurrentListColours() {
    const ColourSettings& colours = Colours();
    const auto colour = [](const QString& text, const SettingKey& key) {
        return ColourFromSetting(text, key.firstStartValue());
    };
    // Filled by position in the field order of ListColours; all four are QColor, so a swapped pair
    // would still compile.
    return {
        colour(colours.BackColor, keys::BackColor), colour(colours.NLabelColor, keys::NLabelColor),
        colour(colours.GLabelColor, keys::GLabelColor), colour(colours.FontColor, keys::FontColor)};
}

} // namespace tickwin::common
