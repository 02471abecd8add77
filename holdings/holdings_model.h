#pragma once
// The holdings window's table: a row a held code, then the total row.
//
// Columns: 銘柄, 株数, 取得単価, 現在値, 評価額, 損益, 損益率, 前日比損益. The total row is
// "合計" (or "合計（N銘柄除外）" when N codes' price was not read) with the value, gain and
// day's gain of the others.

#include "common/list_colours.h"
#include "common/rise_fall_colours.h"
#include "holdings/holding_rows.h"

#include <QAbstractTableModel>
#include <array>

namespace tickwin::holdings {

class HoldingsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Shares, Cost, Price, Value, Gain, GainPercent, DayGain, Columns };

    explicit HoldingsModel(QObject* parent = nullptr);

    // The held codes and their reads, when the holdings or the codes change.
    void setRows(std::vector<HoldingRow> rows);
    // A new read of the row of row.code: the cells of that row and of the total row whose text it
    // changes, told by one dataChanged a row, from the first changed cell to the last. The row's
    // number, or -1 (and nothing changes) where no row has that code.
    int updateRow(HoldingRow row);
    // The name colour for 銘柄, the data colour for the others, the text colour for all.
    void setColours(const common::ListColours& colours);
    // Gains in the colour of their direction, as the list's change (USER RiseFallColours).
    void setRiseFall(common::RiseFallMode mode);
    int totalRow() const { return int(m_rows.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    using RowTexts = std::array<QString, Columns>;
    QString text(int row, int column) const;
    // A gain column's amount; nothing for another column.
    std::optional<quotes::Decimal> gainOf(int row, int column) const;
    RowTexts rowTexts(int row) const;
    void changed(int row);

    std::vector<HoldingRow> m_rows;
    // Each row's texts and the total's last, made when a row changes rather than at each paint.
    std::vector<RowTexts> m_texts;
    HoldingTotals m_totals;
    common::ListColours m_colours;
    common::RiseFallMode m_riseFall = common::RiseFallMode::Off;
};

} // namespace tickwin::holdings
