#pragma once
// Windows colour values (0x00BBGGRR, or 0x80000000 + n for system colour n) as Qt colours.

#include <QColor>
#include <QString>

namespace tickwin::common {

// The colours the windows were designed with, each named once.
inline constexpr quint32 kBlack = 0x000000;
inline constexpr quint32 kWhite = 0xFFFFFF;
inline constexpr quint32 kBlue = 0xFF0000;
inline constexpr quint32 kNavy = 0x800000;
inline constexpr quint32 kSilver = 0xC0C0C0;
inline constexpr quint32 kLightGreen = 0xC0FFC0;
inline constexpr quint32 kLightYellow = 0xC0FFFF;
inline constexpr quint32 kPaleCyan = 0xFFFFC0;
inline constexpr quint32 kLightCyan = 0xFFFF80;
inline constexpr quint32 kPeach = 0xC0E0FF;
inline constexpr quint32 kOrange = 0x80C0FF;
inline constexpr quint32 kLightRed = 0x8080FF;
// 808080 in decimal, a brown (0x0C5490), not the grey 0x808080: the buttons of a locked window.
inline constexpr quint32 kLockBrown = 808080;
// System colours: the desktop's own.
inline constexpr quint32 kSystemMenu = 0x80000004;
inline constexpr quint32 kSystemWindow = 0x80000005;
inline constexpr quint32 kSystemWindowText = 0x80000008;
inline constexpr quint32 kSystemButtonText = 0x80000012;

QColor ColourFromValue(qint32 value);
// The colour-setting text converted; a text that does not convert gives the fallback text's colour.
QColor ColourFromSetting(const QString& text, const QString& fallbackText);
// Back to the Windows value: 0x00BBGGRR.
qint32 ColourToValue(const QColor& colour);

} // namespace tickwin::common
