#pragma once
// Twips (1/1440 inch) to pixels: pixels = twips x logical DPI / 1440.

#include <QRect>

namespace tickwin::common {

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);
QRect ToPixels(const TwipsRect& r);

} // namespace tickwin::common
