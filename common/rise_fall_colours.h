#pragma once
// The colours of a rise and a fall (USER RiseFallColours), each kept readable on the background
// it is shown on, and the mark that tells the direction without colour.

#include <QColor>
#include <QString>
#include <optional>

namespace tickwin::common {

class Settings;

// Which way a price went against the previous day (or against the read before it).
enum class PriceDirection { Unknown, Unchanged, Rise, Fall };

enum class RiseFallMode {
    Off = 0,       // every value in the data colour, as designed
    RiseRed = 1,   // the exchange's board: a rise red, a fall green
    RiseGreen = 2, // the reverse, as elsewhere
};

RiseFallMode RiseFallModeOf(const Settings& settings);

inline const QColor kRiseFallRed(0xD8, 0x10, 0x10);
inline const QColor kRiseFallGreen(0x00, 0x90, 0x30);
// The least contrast a direction colour keeps against its background (WCAG's for large text and
// graphics: the captions are short and bold enough to be read at it).
inline constexpr double kLeastContrast = 3.0;

// WCAG 2 relative luminance, 0 (black) to 1 (white), and the contrast of two colours, 1 to 21.
double RelativeLuminance(const QColor& colour);
double ContrastRatio(const QColor& a, const QColor& b);

// The colour itself when it stands out from the background by kLeastContrast; otherwise the
// first shade of it, towards black on a light background and towards white on a dark one, that
// does (black or white when none short of them does).
QColor ReadableOn(const QColor& colour, const QColor& background);

// The readable colour of the direction on the background; nothing when the mode is off or the
// direction is unchanged or unknown (the value keeps the data colour).
std::optional<QColor> DirectionColour(RiseFallMode mode, PriceDirection direction,
                                      const QColor& background);

// "▲" for a rise, "▼" for a fall, nothing otherwise.
QString DirectionMark(PriceDirection direction);

} // namespace tickwin::common
