#pragma once
// Check boxes hold 0 (not ticked), 1 (ticked) or 2 (grey), the values the settings file stores.

#include <QString>

class QCheckBox;

namespace tickwin::windows {

// A stored check value converted as the program converts numbers; text that gives no whole
// number from 0 to 2 (the values a check box can take) counts as ticked, the keys' default.
int CheckValueFromSetting(const QString& text);

int CheckValue(const QCheckBox* box);
void SetCheckValue(QCheckBox* box, int value);

} // namespace tickwin::windows
