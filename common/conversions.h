#pragma once
// Text to number and back, the way every setting and box of the program converts.

#include <QString>
#include <optional>

namespace tickwin::common {

// Optional sign, digits with at most one decimal point, surrounding spaces allowed; rounded to
// nearest with halves to even. Empty when the text is no number or leaves the type's range.
std::optional<qint16> ToInt16(const QString& text);
std::optional<qint32> ToInt32(const QString& text);
// As ToInt32, but a number beyond the range gives the nearest end of it: every text that
// IsNumericText accepts converts.
std::optional<qint32> ToInt32Clamped(const QString& text);
std::optional<float> ToSingle(const QString& text);
// Whole numbers come out without a decimal point ("5940", "-120"); at most 7 significant digits.
QString SingleToText(float value);
// The refresh interval test: sign, digits, at most one point, at least one digit.
bool IsNumericText(const QString& text);

} // namespace tickwin::common
