#include "holdings/holdings_window.h"

#include "common/list_colours.h"
#include "holdings/holdings_model.h"

#include <QApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <QtMath>
#include <algorithm>

namespace tickwin::holdings {
namespace {

// Paints a cell as the style does (its background, then its text aligned within the style's
// margin), from a layout of its text kept for the next paint instead of the layout the style makes
// anew at every paint to elide a text that the columns, sized to their contents, never cut. The
// cell with the keyboard focus is the style's.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (option.state.testFlag(QStyle::State_HasFocus)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QVariant back = index.data(Qt::BackgroundRole);
        if (back.isValid())
            painter->fillRect(option.rect, back.value<QColor>());
        const QVariant text = index.data(Qt::ForegroundRole);
        const QVariant font = index.data(Qt::FontRole);
        painter->save();
        painter->setPen(text.isValid() ? text.value<QColor>()
                                       : option.palette.color(QPalette::Text));
        const QFont shown = font.isValid() ? font.value<QFont>().resolve(option.font) : option.font;
        painter->setFont(shown);
        const QWidget* widget = option.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QStaticText& laid =
            laidOut(index.data(Qt::DisplayRole).toString(), shown, font.isValid());
        // Where the style's layout puts it: a line as wide as the room, centred as a whole line,
        // the text at its right end to the fraction of a pixel when it is right-aligned.
        const QRect room = option.rect.adjusted(margin, 0, -margin, 0);
        const QSizeF size = laid.size();
        const Qt::Alignment alignment = QStyle::visualAlignment(
            option.direction, index.data(Qt::TextAlignmentRole).value<Qt::Alignment>());
        const QRect line = QStyle::alignedRect(option.direction, alignment,
                                               QSize(room.width(), qCeil(size.height())), room);
        const qreal left = alignment.testFlag(Qt::AlignRight)
                               ? room.left() + room.width() - size.width()
                               : qreal(room.left());
        painter->drawStaticText(QPointF(left, line.top()), laid);
        painter->restore();
    }

private:
    // The rows' texts in the view's font, the total's in its bold one.
    const QStaticText& laidOut(const QString& text, const QFont& font, bool total) const {
        QHash<QString, QStaticText>& texts = m_texts[total ? 1 : 0];
        if (const auto it = texts.constFind(text); it != texts.constEnd())
            return *it;
        if (texts.size() >= kKept)
            texts.clear();
        QStaticText laid(text);
        laid.setTextFormat(Qt::PlainText);
        laid.prepare(QTransform(), font);
        return *texts.insert(text, laid);
    }

    static constexpr qsizetype kKept = 4096;
    mutable QHash<QString, QStaticText> m_texts[2];
};

// A table that draws its grid itself, and only where a repaint reaches it. The view's own grid
// is stroked again over each rectangle of a repaint, whole lines clipped away where a repaint of
// changed cells stops short of them, at as much as the cells' own paint. The same pixels as the
// view's solid grid.
class GridTable : public QTableView {
public:
    explicit GridTable(QWidget* parent) : QTableView(parent) { setGridStyle(Qt::NoPen); }

protected:
    void paintEvent(QPaintEvent* event) override {
        QTableView::paintEvent(event);
        const QRegion lines = gridLines() & event->region();
        if (lines.isEmpty())
            return;
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QColor colour = QColor::fromRgba(
            QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
        QPainter painter(viewport());
        for (const QRect& line : lines)
            painter.fillRect(line, colour);
    }

private:
    // The last pixel row of each row and column of each column, as far as the table reaches.
    QRegion gridLines() const {
        const QHeaderView* across = horizontalHeader();
        const QHeaderView* down = verticalHeader();
        const int width = across->length() - across->offset();
        const int height = down->length() - down->offset();
        QRegion lines;
        for (int row = 0; row < model()->rowCount(rootIndex()); ++row)
            if (!isRowHidden(row))
                lines += QRect(0, rowViewportPosition(row) + rowHeight(row) - 1, width, 1);
        for (int column = 0; column < model()->columnCount(rootIndex()); ++column)
            if (!isColumnHidden(column))
                lines +=
                    QRect(columnViewportPosition(column) + columnWidth(column) - 1, 0, 1, height);
        return lines;
    }
};

} // namespace

HoldingsWindow::HoldingsWindow(QWidget* list) : QWidget(list, Qt::Window) {
    setObjectName(QStringLiteral("HoldingsWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kHoldingsCaption);

    m_model = new HoldingsModel(this);
    const common::ListColours colours = common::CurrentListColours();
    m_model->setColours(colours);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colours.back);
    palette.setColor(QPalette::Base, colours.back);
    setPalette(palette);
    setAutoFillBackground(true);

    m_table = new GridTable(this);
    m_table->setObjectName(QStringLiteral("HoldingsTable"));
    m_table->setModel(m_model);
    m_table->setItemDelegate(new CellDelegate(m_table));
    m_table->verticalHeader()->hide();
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sized to the contents by setRows and widened by widen, not at every layout of the view.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &HoldingsWindow::widen);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_table);

    // Kept above as the list is (MakeTopmost would show it before it is placed).
    if (list && list->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        setWindowFlag(Qt::WindowStaysOnTopHint);
    if (list)
        setWindowOpacity(list->windowOpacity());
}

void HoldingsWindow::setRiseFall(common::RiseFallMode mode) {
    m_model->setRiseFall(mode);
}

void HoldingsWindow::setRows(std::vector<HoldingRow> rows) {
    m_model->setRows(std::move(rows));
    m_table->resizeColumnsToContents();
}

void HoldingsWindow::updateRow(HoldingRow row) {
    m_model->updateRow(std::move(row));
}

void HoldingsWindow::widen(const QModelIndex& from, const QModelIndex& to) {
    // Only wider: a column that fits every text but a changed one grows to it, as a sizing to the
    // contents would, without measuring the cells that did not change.
    for (int column = from.column(); column <= to.column(); ++column) {
        int needed = 0;
        for (int row = from.row(); row <= to.row(); ++row)
            needed = std::max(needed, neededWidth(m_model->index(row, column)));
        if (needed > m_table->columnWidth(column))
            m_table->setColumnWidth(column, needed);
    }
}

int HoldingsWindow::neededWidth(const QModelIndex& index) {
    // Measured once a text: the reads of a day repeat the same amounts. The total row is bold.
    const bool total = index.row() == m_model->totalRow();
    QHash<QString, int>& widths = m_widths[total ? 1 : 0];
    const QString text = index.data().toString();
    if (const auto it = widths.constFind(text); it != widths.constEnd())
        return *it;
    if (widths.size() >= kMeasuredTexts)
        widths.clear();
    const int width = m_table->sizeHintForIndex(index).width() + (m_table->showGrid() ? 1 : 0);
    widths.insert(text, width);
    return width;
}

QSize HoldingsWindow::contentSize() const {
    ensurePolished();
    const QHeaderView* header = m_table->horizontalHeader();
    const QAbstractItemView* view = m_table; // the table's own measure, public only here
    int width = 0;
    for (int column = 0; column < m_model->columnCount(); ++column)
        if (!header->isSectionHidden(column))
            width += std::max(view->sizeHintForColumn(column), header->sectionSizeHint(column));
    int height = header->isHidden() ? 0 : header->sizeHint().height();
    for (int row = 0; row < m_model->rowCount(); ++row)
        height += m_table->rowHeight(row);
    const int frame = 2 * m_table->frameWidth();
    const QMargins margins = layout()->contentsMargins();
    return QSize(width + frame + margins.left() + margins.right(),
                 height + frame + margins.top() + margins.bottom());
}

} // namespace tickwin::holdings
