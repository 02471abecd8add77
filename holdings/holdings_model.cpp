/*
 * Presents the held codes and a total row as a Qt table. A change stores the row data, sums the
 * totals again, renews the cached texts and only then tells the views; data() serves the texts
 * from that cache but works out colours and fonts at each call. The total row is not in m_rows:
 * its number is m_rows.size(), so text and gainOf test for it before they index m_rows.
 */
#include "holdings/holdings_model.h"

#include "holdings/holding_text.h"
#include "quotes/price_direction.h"

#include <QFont>

#include <algorithm>

namespace tickwin::holdings {
namespace {

// Sums all rows afresh at each change, so there is no running total to keep in step with the rows.
HoldingTotals TotalsOfRows(const std::vector<HoldingRow>& rows) {
    std::vector<HoldingFigures> figures;
    figures.reserve(rows.size());
    for (const HoldingRow& row : rows)
        figures.push_back(row.figures);
    return TotalsOf(figures);
}

} // namespace

HoldingsModel::HoldingsModel(QObject* parent) : QAbstractTableModel(parent) {
    // Makes the total row's texts even with no codes held, since rowCount is then already 1 and
    // data() reads m_texts for that row.
    setRows({});
}

void HoldingsModel::setRows(std::vector<HoldingRow> rows) {
    // The same number of codes as before, new numbers: the view repaints, keeping its selection.
    const bool reset = rows.size() != m_rows.size() || m_texts.empty();
    // The reset has to begin before m_rows is replaced, because rowCount follows its size. The
    // constructor's call finds m_texts empty and so resets although both sizes are 0.
    if (reset)
        beginResetModel();
    m_rows = std::move(rows);
    // Totals come before the texts, since the last text row is made from m_totals. The loop runs
    // up to and including totalRow(), which keeps m_texts one longer than m_rows.
    m_totals = TotalsOfRows(m_rows);
    m_texts.clear();
    for (int row = 0; row <= totalRow(); ++row)
        m_texts.push_back(rowTexts(row));
    if (reset)
        endResetModel();
    else
        emit dataChanged(index(0, 0), index(totalRow(), Columns - 1));
}

int HoldingsModel::updateRow(HoldingRow row) {
    // Finds the first match, which is enough for rows from HoldingRowsOf, as it gives a code one
    // row at most.
    const auto it = std::find_if(m_rows.begin(), m_rows.end(),
                                 [&](const HoldingRow& held) { return held.code == row.code; });
    if (it == m_rows.end())
        return -1;
    *it = std::move(row);
    // Must precede changed(totalRow()), which would otherwise compare texts made from the old
    // totals.
    m_totals = TotalsOfRows(m_rows);
    const int changedRow = int(it - m_rows.begin());
    changed(changedRow);
    changed(totalRow());
    return changedRow;
}

void HoldingsModel::changed(int row) {
    // Only the cells whose text moved, told as one range from the first to the last of them: the
    // view repaints the range's rectangle, and a read moves neighbouring cells (the price and the
    // amounts right of it).
    RowTexts texts = rowTexts(row);
    RowTexts& shown = m_texts[size_t(row)];
    // Start values that any changed column replaces. With Price, Value and DayGain changed the
    // range is columns 3 to 7, and the unchanged 5 and 6 are told along with them.
    int first = Columns;
    int last = -1;
    for (int column = 0; column < Columns; ++column) {
        if (texts[size_t(column)] == shown[size_t(column)])
            continue;
        // The cache is renewed before the signal below, because a directly connected slot reads
        // the new text through data() while the signal is being sent.
        shown[size_t(column)] = std::move(texts[size_t(column)]);
        first = std::min(first, column);
        last = column;
    }
    // Still -1 when no text differs, and then no signal is sent.
    if (last >= 0)
        emit dataChanged(index(row, first), index(row, last));
}

void HoldingsModel::setColours(const common::ListColours& colours) {
    m_colours = colours;
    // Colours are not cached, so telling the views to ask again is enough. The range is valid even
    // with no codes, as the total row is there.
    emit dataChanged(index(0, 0), index(rowCount() - 1, Columns - 1));
}

void HoldingsModel::setRiseFall(common::RiseFallMode mode) {
    m_riseFall = mode;
    emit dataChanged(index(0, 0), index(rowCount() - 1, Columns - 1));
}

int HoldingsModel::rowCount(const QModelIndex& parent) const {
    // A cell has no children, which a table model tells by 0 under a valid parent. The extra one
    // is the total row.
    return parent.isValid() ? 0 : int(m_rows.size()) + 1;
}

int HoldingsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

HoldingsModel::RowTexts HoldingsModel::rowTexts(int row) const {
    RowTexts texts;
    for (int column = 0; column < Columns; ++column)
        texts[size_t(column)] = text(row, column);
    return texts;
}

QString HoldingsModel::text(int row, int column) const {
    if (row == int(m_rows.size())) {
        switch (column) {
        case Name:
            return m_totals.leftOut == 0
                       ? QStringLiteral(u"合計")
                       : QStringLiteral(u"合計（%1銘柄除外）").arg(m_totals.leftOut);
        case Value:
            return YenText(m_totals.value);
        case Gain:
            return SignedYenText(m_totals.gain);
        case DayGain:
            return SignedYenText(m_totals.dayGain);
        // Shares, cost, price and the percentage stay blank in the total row.
        default:
            return {};
        }
    }
    const HoldingRow& held = m_rows[size_t(row)];
    switch (column) {
    case Name:
        return held.name.isEmpty() ? held.code.text() : held.code.text() + u' ' + held.name;
    case Shares:
        return PriceText(quotes::Decimal::FromWhole(held.holding.shares));
    case Cost:
        return PriceText(held.holding.cost);
    case Price:
        return held.price ? PriceText(*held.price) : kNotKnown;
    case Value:
        return YenText(held.figures.value);
    case Gain:
        return SignedYenText(held.figures.gain);
    case GainPercent:
        return held.figures.value ? PercentText(held.figures.gainPercent) : kNotKnown;
    case DayGain:
        return SignedYenText(held.figures.dayGain);
    default:
        return {};
    }
}

std::optional<quotes::Decimal> HoldingsModel::gainOf(int row, int column) const {
    const bool total = row == int(m_rows.size());
    switch (column) {
    case Gain:
        return total ? m_totals.gain : m_rows[size_t(row)].figures.gain;
    case GainPercent:
        // The total row shows no percentage, so there is no amount to colour either.
        return total ? std::nullopt : m_rows[size_t(row)].figures.gainPercent;
    case DayGain:
        return total ? m_totals.dayGain : m_rows[size_t(row)].figures.dayGain;
    default:
        return std::nullopt;
    }
}

QVariant HoldingsModel::data(const QModelIndex& index, int role) const {
    // Guards the unchecked indexing of m_texts and m_rows below.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= Columns)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_texts[size_t(index.row())][size_t(index.column())];
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (index.column() == Name ? Qt::AlignLeft : Qt::AlignRight));
    case Qt::BackgroundRole: {
        const QColor back = index.column() == Name ? m_colours.nameBack : m_colours.dataBack;
        // An unset colour gives an empty variant, which leaves the choice to the view.
        return back.isValid() ? QVariant(back) : QVariant();
    }
    case Qt::ForegroundRole: {
        // gainOf has nothing for columns other than the gains. The background passed is dataBack,
        // the one that the gain columns are painted on.
        const std::optional<QColor> gain = common::DirectionColour(
            m_riseFall, quotes::DirectionOf(gainOf(index.row(), index.column())),
            m_colours.dataBack);
        if (gain)
            return *gain;
        return m_colours.text.isValid() ? QVariant(m_colours.text) : QVariant();
    }
    case Qt::FontRole:
        // Only the weight is set on this font, so resolving it against the view's font keeps the
        // view's family and size.
        if (index.row() == int(m_rows.size())) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant HoldingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // In the order of the Column enum. A column added there without a text here would get an empty
    // header.
    static const QString kHeaders[Columns] = {
        QStringLiteral(u"銘柄"),   QStringLiteral(u"株数"),      QStringLiteral(u"取得単価"),
        QStringLiteral(u"現在値"), QStringLiteral(u"評価額"),    QStringLiteral(u"損益"),
        QStringLiteral(u"損益率"), QStringLiteral(u"前日比損益")};
    return section >= 0 && section < Columns ? kHeaders[section] : QVariant();
}

} // namespace tickwin::holdings
