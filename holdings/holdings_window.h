#pragma once
// "保有一覧": every held code of the quote list with what it is worth and a total row, updated
// at each read. A window of its own that can be closed and opened again; closing it changes
// nothing else.

#include "holdings/holding_rows.h"

#include <QWidget>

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

    void setRows(std::vector<HoldingRow> rows);
    // The client size that shows the whole table as it stands, without scroll bars.
    QSize contentSize() const;
    HoldingsModel* model() const { return m_model; }

private:
    HoldingsModel* m_model = nullptr;
    QTableView* m_table = nullptr;
};

} // namespace tickwin::holdings
