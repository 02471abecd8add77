#pragma once
// How many stock codes a run watches: the main window's code boxes, the list window's rows and
// the MEIGARA keys all count to this one number.

#include <QString>
#include <array>

namespace tickwin::common {

inline constexpr int kCodeBoxes = 8;

// The code boxes' texts, box 1 first.
using CodeTexts = std::array<QString, kCodeBoxes>;

} // namespace tickwin::common
