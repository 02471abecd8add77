#pragma once
// The holdings window's table: a row a held code, then the total row.
//
// Columns: 銘柄, 株数, 取得単価, 現在値, 評価額, 損益, 損益率, 前日比損益. The total row is
// "合計" (or "合計（N銘柄除外）" when N codes' price was not read) with the value, gain and
// day's gain of the others.

#include "holdings/holding_rows.h"

#include <QAbstractTableModel>
#include <QColor>

namespace tickwin::holdings {

struct HoldingsColours {
    QColor nameBack;
    QColor dataBack;
    QColor text;
};

class HoldingsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Shares, Cost, Price, Value, Gain, GainPercent, DayGain, Columns };

    explicit HoldingsModel(QObject* parent = nullptr);

    void setRows(std::vector<HoldingRow> rows);
    void setColours(const HoldingsColours& colours);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString text(int row, int column) const;

    std::vector<HoldingRow> m_rows;
    HoldingTotals m_totals;
    HoldingsColours m_colours;
};

} // namespace tickwin::holdings
