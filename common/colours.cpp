#include "common/colours.h"

#include "common/conversions.h"

#include <QGuiApplication>
#include <QPalette>

namespace tickwin::common {

namespace {

constexpr quint32 kSystemColourBase = 0x80000000u;

struct SystemColour {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Windows system colour n (COLOR_* index) as the nearest role of the desktop's palette.
constexpr SystemColour kSystemColours[] = {
    {QPalette::Active, QPalette::Button},          // 0 scroll bar
    {QPalette::Active, QPalette::Dark},            // 1 desktop
    {QPalette::Active, QPalette::Highlight},       // 2 active caption
    {QPalette::Inactive, QPalette::Mid},           // 3 inactive caption
    {QPalette::Active, QPalette::Window},          // 4 menu background
    {QPalette::Active, QPalette::Base},            // 5 window background
    {QPalette::Active, QPalette::Shadow},          // 6 window frame
    {QPalette::Active, QPalette::WindowText},      // 7 menu text
    {QPalette::Active, QPalette::Text},            // 8 window text
    {QPalette::Active, QPalette::HighlightedText}, // 9 caption text
    {QPalette::Active, QPalette::Button},          // 10 active border
    {QPalette::Inactive, QPalette::Button},        // 11 inactive border
    {QPalette::Active, QPalette::Dark},            // 12 application workspace
    {QPalette::Active, QPalette::Highlight},       // 13 highlight
    {QPalette::Active, QPalette::HighlightedText}, // 14 highlighted text
    {QPalette::Active, QPalette::Button},          // 15 button face
    {QPalette::Active, QPalette::Dark},            // 16 button shadow
    {QPalette::Disabled, QPalette::Text},          // 17 grey text
    {QPalette::Active, QPalette::ButtonText},      // 18 button text
    {QPalette::Disabled, QPalette::WindowText},    // 19 inactive caption text
    {QPalette::Active, QPalette::Light},           // 20 button highlight
    {QPalette::Active, QPalette::Shadow},          // 21 3D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 22 3D light
    {QPalette::Active, QPalette::ToolTipText},     // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase},     // 24 tooltip background
    {QPalette::Active, QPalette::Window},          // 25 unused
    {QPalette::Active, QPalette::Link},            // 26 hot-tracked item
    {QPalette::Active, QPalette::Highlight},       // 27 active caption gradient
    {QPalette::Inactive, QPalette::Mid},           // 28 inactive caption gradient
    {QPalette::Active, QPalette::Highlight},       // 29 menu highlight
    {QPalette::Active, QPalette::Window},          // 30 menu bar
};

QPalette DesktopPalette() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        return QGuiApplication::palette();
    // Without a GUI there is no desktop palette; Qt's light standard one stands in.
    return QPalette(QColor(0xEF, 0xEF, 0xEF));
}

} // namespace

QColor ColourFromValue(qint32 value) {
    const auto bits = static_cast<quint32>(value);
    if ((bits & 0xFF000000u) == kSystemColourBase) {
        const quint32 index = bits - kSystemColourBase;
        if (index >= std::size(kSystemColours))
            return QColor(Qt::black); // as Windows answers for an unknown index
        const SystemColour& sc = kSystemColours[index];
        return DesktopPalette().color(sc.group, sc.role);
    }
    // The high byte of any other value (palette indexes on Windows) is ignored.
    return QColor(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF);
}

QColor ColourFromSetting(const QString& text, const QString& fallbackText) {
    if (const std::optional<qint32> value = ToInt32(text))
        return ColourFromValue(*value);
    return ColourFromValue(ToInt32(fallbackText).value_or(0));
}

qint32 ColourToValue(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}

} // namespace tickwin::common
