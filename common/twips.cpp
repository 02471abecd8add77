/*
 * Converts between twips and pixels with the primary screen's vertical logical DPI, used for
 * horizontal lengths too.
 */
#include "common/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace tickwin::common {

namespace {

constexpr double kTwipsPerInch = 1440.0;

double LogicalDpi() {
    // A plain QCoreApplication has no screen to ask, so 96 DPI is used.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return screen->logicalDotsPerInchY();
    }
    return 96.0;
}

} // namespace

int TwipsToPixels(int twips) {
    // At 96 DPI a pixel is 15 twips: 100 twips are 6.67 pixels, rounded to 7.
    return static_cast<int>(std::lround(twips * LogicalDpi() / kTwipsPerInch));
}

int PixelsToTwips(int pixels) {
    return static_cast<int>(std::lround(pixels * kTwipsPerInch / LogicalDpi()));
}

QRect ToPixels(const TwipsRect& r) {
    return QRect(TwipsToPixels(r.left), TwipsToPixels(r.top), TwipsToPixels(r.width),
                 TwipsToPixels(r.height));
}

} // namespace tickwin::common
