#include "holdings/holdings_window.h"

#include "common/colours.h"
#include "common/setting_keys.h"
#include "common/settings.h"
#include "holdings/holdings_model.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace tickwin::holdings {

HoldingsWindow::HoldingsWindow(QWidget* list) : QWidget(list, Qt::Window) {
    setObjectName(QStringLiteral("HoldingsWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kHoldingsCaption);

    m_model = new HoldingsModel(this);
    const common::ColourSettings& colours = common::Colours();
    const QColor back =
        common::ColourFromSetting(colours.BackColor, common::keys::BackColor.firstStartValue());
    m_model->setColours(
        {common::ColourFromSetting(colours.NLabelColor,
                                   common::keys::NLabelColor.firstStartValue()),
         common::ColourFromSetting(colours.GLabelColor,
                                   common::keys::GLabelColor.firstStartValue()),
         common::ColourFromSetting(colours.FontColor, common::keys::FontColor.firstStartValue())});
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::Base, back);
    setPalette(palette);
    setAutoFillBackground(true);

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("HoldingsTable"));
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_table);

    // Kept above as the list is (MakeTopmost would show it before it is placed).
    if (list && list->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        setWindowFlag(Qt::WindowStaysOnTopHint);
    if (list)
        setWindowOpacity(list->windowOpacity());
}

void HoldingsWindow::setRows(std::vector<HoldingRow> rows) {
    m_model->setRows(std::move(rows));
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
