#pragma once
// The quote list window's controls: one control table made from the layout (rows, login
// indicator, Back and Exit), built by the window builder into typed members.

#include "common/code_boxes.h"
#include "common/control_table.h"
#include "monitor/quote_layout.h"

#include <QString>
#include <array>
#include <vector>

class QLabel;
class QPushButton;

namespace tickwin::common {
class ShapeWidget;
}

namespace tickwin::monitor {

struct ListRow {
    QLabel* name = nullptr;
    QLabel* price = nullptr;
    QLabel* change = nullptr;
    QLabel* volume = nullptr;
    // Before the price, the volume and the change: only on a laid-out row with the volume column.
    QLabel* priceCaption = nullptr;
    QLabel* volumeCaption = nullptr;
    QLabel* changeCaption = nullptr;

    // Every label the row has.
    std::vector<QLabel*> labels() const;
};

struct ListControls {
    std::array<ListRow, common::kCodeBoxes> rows{};
    QLabel* loginLabel = nullptr;
    common::ShapeWidget* loginShape = nullptr;
    QPushButton* back = nullptr;
    QPushButton* exit = nullptr;
};

// The table of the window laid out so; its slots point into controls, which must outlive the
// build. Rows not laid out, and the volume labels without the volume column, are built hidden.
std::vector<common::ControlDesign> ListDesign(const QuoteListLayout& layout,
                                              ListControls& controls);

} // namespace tickwin::monitor
