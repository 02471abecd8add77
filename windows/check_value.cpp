/*
 * Maps the numbers 0, 1 and 2 to Qt's unchecked, checked and partially checked states and back,
 * and brings stored text into that range.
 */
#include "windows/check_value.h"

#include "common/conversions.h"

#include <QCheckBox>

namespace tickwin::windows {

int CheckValueFromSetting(const QString& text) {
    const std::optional<qint16> value = common::ToInt16(text);
    return value && *value >= 0 && *value <= 2 ? *value : 1;
}

int CheckValue(const QCheckBox* box) {
    switch (box->checkState()) {
    case Qt::Unchecked:
        return 0;
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    }
    return 0;
}

void SetCheckValue(QCheckBox* box, int value) {
    // Anything but 1 or 2 unticks the box, -1 and 3 included.
    box->setCheckState(value == 2 ? Qt::PartiallyChecked
                                  : (value == 1 ? Qt::Checked : Qt::Unchecked));
}

} // namespace tickwin::windows
