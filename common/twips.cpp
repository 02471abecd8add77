#include "common/twips.h"

namespace tickwin::common {

int TwipsToPixels(int twips) {
    return twips / 15;
}
int PixelsToTwips(int pixels) {
    return pixels * 15;
}
QRect ToPixels(const TwipsRect& r) {
    return QRect(TwipsToPixels(r.left), TwipsToPixels(r.top), TwipsToPixels(r.width),
                 TwipsToPixels(r.height));
}

} // namespace tickwin::common
