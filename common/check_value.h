#pragma once
// Check boxes hold 0 (not ticked), 1 (ticked) or 2 (grey), the values the settings file stores.

#include <QString>

class QCheckBox;

namespace tickwin::common {

int CheckValue(const QCheckBox* box);
void SetCheckValue(QCheckBox* box, int value);

} // namespace tickwin::common
