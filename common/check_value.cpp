/*
 * Maps a check box's three states to numbers and back, so a stored value restores the same state.
 */
#include "common/check_value.h"

#include <QCheckBox>

namespace tickwin::common {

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
    // Values other than 1 and 2, such as -1, untick the box.
    box->setCheckState(value == 2 ? Qt::PartiallyChecked
                                  : (value == 1 ? Qt::Checked : Qt::Unchecked));
}

} // namespace tickwin::common
