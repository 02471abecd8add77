#pragma once
// "保有一覧": every held code of the quote list with what it is worth and a total row, updated
// at each read. The columns fit their contents: sized when the rows are set, and widened where a
// read's amount does not fit. A window of its own that can be closed and opened again; closing it
// changes nothing else.

#include "common/rise_fall_colours.h"
#include "holdings/holding_rows.h"

#include <QHash>

#include <QWidget>

class QModelIndex;
class QTableView;

namespace tickwin::holdings {

class HoldingsModel;

inline const QString kHoldingsMenuCaption = QStringLiteral(u"保有一覧…");
inline const QString kHoldingsCaption = QStringLiteral(u"保有一覧");

class HoldingsWindow : public QWidget {
    Q_OBJECT
public:
    // Above all other windows and as translucent as list is, in the list's colours; not shown
    // until its opener places it (common/own_window_place.h).
    explicit HoldingsWindow(QWidget* list);

    // The held codes and their reads, when the holdings or the codes change.
    void setRows(std::vector<HoldingRow> rows);
    // A new read of the row of row.code, when that code is held.
    void updateRow(HoldingRow row);
    // Gains in the colour of their direction (USER RiseFallColours).
    void setRiseFall(common::RiseFallMode mode);
    // The client size that shows the whole table as it stands, without scroll bars.
    QSize contentSize() const;

private:
    // The columns of the changed cells, where a text no longer fits.
    void widen(const QModelIndex& from, const QModelIndex& to);
    // The width a cell's text needs in its column, grid line included.
    int neededWidth(const QModelIndex& index);

    static constexpr qsizetype kMeasuredTexts = 4096;

    HoldingsModel* m_model = nullptr;
    QTableView* m_table = nullptr;
    QHash<QString, int> m_widths[2]; // the rows' texts, the total's
};

} // namespace tickwin::holdings
