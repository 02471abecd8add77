/*
 * Draws the rise and fall of the rows on the list's labels and flashes a price cell when its price
 * moves. noteRead stores a row's caption, direction and price, show() draws the texts and text
 * colours from them, and a timer of the row's own gives the cell its background back. setMode
 * draws from the same stored state, so a switch needs no new read.
 */
#include "monitor/row_colours.h"

#include "common/control_look.h"
#include "quotes/price_direction.h"

#include <QLabel>
#include <QTimerEvent>

namespace tickwin::monitor {

QString MarkedChange(common::RiseFallMode mode, common::PriceDirection direction,
                     const QString& change) {
    if (mode == common::RiseFallMode::Off || change.isEmpty())
        return change;
    return common::DirectionMark(direction) + change;
}

std::optional<QColor> FlashColour(common::RiseFallMode mode, common::PriceDirection move,
                                  const QColor& cellBack) {
    const std::optional<QColor> colour = common::DirectionColour(mode, move, cellBack);
    if (!colour)
        return std::nullopt;
    const QColor back = cellBack.toRgb();
    // Each channel is the mean, rounded down: 255 over a back of 100 gives 177.
    return QColor((colour->red() + back.red()) / 2, (colour->green() + back.green()) / 2,
                  (colour->blue() + back.blue()) / 2);
}

RowColours::RowColours(QObject* parent, const std::array<ListRow, common::kCodeBoxes>& rows,
                       common::RiseFallMode mode, const QColor& text, const QColor& cellBack)
    : QObject(parent), m_labels(rows), m_mode(mode), m_text(text), m_cellBack(cellBack) {}

void RowColours::setMode(common::RiseFallMode mode) {
    if (mode == m_mode)
        return;
    m_mode = mode;
    for (int n = 1; n <= common::kCodeBoxes; ++n) {
        // show() leaves the background alone, so a running flash would keep the old mode's colour
        // until its timer fired.
        endFlash(n);
        show(n);
    }
}

QString RowColours::changeCaption(int n) const {
    return m_rows[size_t(n - 1)].change;
}

void RowColours::noteRead(int n, const QString& change, const quotes::ReadNumbers& numbers) {
    Row& row = m_rows[size_t(n - 1)];
    row.change = change;
    // A read without a change keeps the direction the caption kept shows.
    if (numbers.change)
        row.day = quotes::DirectionOf(numbers.change);
    // Worked out before row.price is replaced. A read without a price keeps the old one: after
    // 100, none, 101, the move is from 100 to 101.
    const common::PriceDirection move = quotes::DirectionOfMove(row.price, numbers.price);
    if (numbers.price)
        row.price = numbers.price;
    show(n);

    const std::optional<QColor> flash = FlashColour(m_mode, move, m_cellBack);
    if (!flash)
        return;
    common::SetBackColour(m_labels[size_t(n - 1)].price, *flash);
    // Starting a running QBasicTimer stops it first, so a second move gets the full time again.
    row.flash.start(kFlashMilliseconds, Qt::CoarseTimer, this);
}

void RowColours::show(int n) {
    const Row& row = m_rows[size_t(n - 1)];
    const ListRow& labels = m_labels[size_t(n - 1)];
    // setMode goes through every row, so one without a change label is passed over here.
    if (!labels.change)
        return;
    labels.change->setText(MarkedChange(m_mode, row.day, row.change));
    const QColor colour = common::DirectionColour(m_mode, row.day, m_cellBack).value_or(m_text);
    // Only a colour that changes is set: setting the palette repaints the label.
    for (QLabel* label : {labels.price, labels.change})
        if (common::ForeColour(label) != colour)
            common::SetForeColour(label, colour);
}

bool RowColours::isFlashing(int n) const {
    return m_rows[size_t(n - 1)].flash.isActive();
}

void RowColours::timerEvent(QTimerEvent* event) {
    for (int n = 1; n <= common::kCodeBoxes; ++n)
        if (m_rows[size_t(n - 1)].flash.timerId() == event->timerId())
            return endFlash(n);
    QObject::timerEvent(event);
}

void RowColours::endFlash(int n) {
    Row& row = m_rows[size_t(n - 1)];
    if (!row.flash.isActive())
        return;
    // A QBasicTimer repeats until stopped.
    row.flash.stop();
    common::SetBackColour(m_labels[size_t(n - 1)].price, m_cellBack);
}

} // namespace tickwin::monitor
