/*
 * Picks a readable colour and a mark for a price's direction. DirectionColour chooses between two
 * base colours, which ReadableOn shades until ContrastRatio, built on RelativeLuminance, reaches
 * kLeastContrast. Both results are kept per thread, so the search runs again only when the
 * background changes.
 */
#include "common/rise_fall_colours.h"

#include "common/setting_keys.h"
#include "common/setting_reader.h"

#include <algorithm>
#include <cmath>

namespace tickwin::common {
namespace {

// Undoes the sRGB curve of a channel from 0 to 1, since the luminance weights hold for linear
// light; near black the curve is a straight line.
double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

QColor Mixed(const QColor& from, const QColor& to, double share) {
    const auto mix = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()));
}

} // namespace

RiseFallMode RiseFallModeOf(const Settings& settings) {
    return RiseFallMode(settings.integer(keys::RiseFallColours));
}

double RelativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The 0.05 keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21, equal
    // colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& colour, const QColor& background) {
    if (ContrastRatio(colour, background) >= kLeastContrast)
        return colour.toRgb();
    // The end that stands out more from the background is the one to shade towards.
    const QColor end = ContrastRatio(Qt::black, background) >= ContrastRatio(Qt::white, background)
                           ? QColor(Qt::black)
                           : QColor(Qt::white);
    constexpr int kSteps = 20;
    // Each shade is mixed from the original colour, so rounding does not add up: a red of 216 goes
    // towards black as 205, then 194. Step 20 is the end itself.
    for (int step = 1; step <= kSteps; ++step) {
        const QColor shade = Mixed(colour.toRgb(), end, double(step) / kSteps);
        if (ContrastRatio(shade, background) >= kLeastContrast)
            return shade;
    }
    return end;
}

std::optional<QColor> DirectionColour(RiseFallMode mode, PriceDirection direction,
                                      const QColor& background) {
    if (mode == RiseFallMode::Off ||
        (direction != PriceDirection::Rise && direction != PriceDirection::Fall))
        return std::nullopt;
    // Kept for the last background asked for: the list asks at every read and the holdings
    // window at every cell's paint, each on one background a Run, and a shade costs a search.
    thread_local struct {
        // Empty until the thread's first call, so that it differs from every background and the
        // colours get filled in.
        std::optional<QRgb> background;
        QColor red, green;
    } last;
    if (last.background != background.rgba())
        last = {background.rgba(), ReadableOn(kRiseFallRed, background),
                ReadableOn(kRiseFallGreen, background)};
    // Red also when both comparisons are false: a fall under RiseGreen.
    const bool red = (direction == PriceDirection::Rise) == (mode == RiseFallMode::RiseRed);
    return red ? last.red : last.green;
}

QString DirectionMark(PriceDirection direction) {
    switch (direction) {
    case PriceDirection::Rise:
        return QStringLiteral(u"▲");
    case PriceDirection::Fall:
        return QStringLiteral(u"▼");
    default:
        return {};
    }
}

} // namespace tickwin::common
