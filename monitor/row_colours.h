#pragma once
// The rise and fall of the quote list's rows (USER RiseFallColours): the price and change captions
// in the colour of the day's direction with its mark before the change, and the price cell
// flashed once in the colour of a move since the row's last read. Off, every caption and colour
// stays as the load and the reads set them.

#include "common/code_boxes.h"
#include "common/rise_fall_colours.h"
#include "monitor/list_controls.h"
#include "quotes/read_numbers.h"

#include <QBasicTimer>
#include <QColor>
#include <QObject>
#include <array>
#include <optional>

namespace tickwin::monitor {

// How long a moved price's cell stays flashed.
inline constexpr int kFlashMilliseconds = 600;

// The caption of the change as the row shows it: the mark of the direction before the text when
// the mode is on and the text is not empty.
QString MarkedChange(common::RiseFallMode mode, common::PriceDirection direction,
                     const QString& change);
// The background of a flashed cell: the move's colour half over the cell's own, so that the text
// stays readable; nothing for no move or with the mode off.
std::optional<QColor> FlashColour(common::RiseFallMode mode, common::PriceDirection move,
                                  const QColor& cellBack);

class RowColours : public QObject {
public:
    // rows: the list's labels; text and cellBack: the list's data colours of this Run.
    RowColours(QObject* parent, const std::array<ListRow, common::kCodeBoxes>& rows,
               common::RiseFallMode mode, const QColor& text, const QColor& cellBack);

    common::RiseFallMode mode() const { return m_mode; }
    // Shows the captions of every row again in the new mode (a flash under way ends).
    void setMode(common::RiseFallMode mode);

    // The change caption row n (1 to kCodeBoxes) keeps for a field the read did not give: the
    // caption without its mark.
    QString changeCaption(int n) const;
    // A read of row n: change is its change caption (the one kept where the read gave none);
    // numbers are the read's own, absent for a field it did not give.
    void noteRead(int n, const QString& change, const quotes::ReadNumbers& numbers);

    // Whether row n's price cell is flashed now.
    bool isFlashing(int n) const;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct Row {
        QString change; // without its mark
        common::PriceDirection day = common::PriceDirection::Unknown;
        std::optional<quotes::Decimal> price; // of the last read that gave one
        QBasicTimer flash;
    };
    void show(int n);
    void endFlash(int n);

    std::array<ListRow, common::kCodeBoxes> m_labels;
    std::array<Row, common::kCodeBoxes> m_rows;
    common::RiseFallMode m_mode;
    QColor m_text;
    QColor m_cellBack;
};

} // namespace tickwin::monitor
