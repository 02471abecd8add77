/*
 * Stacks a block of labels for each filled code box, moving one running top down the window. Where
 * that top ends decides the places of the buttons and the indicator and the window's height, so
 * the rows have to be laid out first.
 */
#include "monitor/quote_layout.h"

#include "common/code_boxes.h"

namespace tickwin::monitor {
namespace {

constexpr int kMargin = 30;
constexpr int kGap = 30;
constexpr int kLineHeight = 210;
constexpr int kLinePitch = 240;
constexpr int kNameWidth = 1230;
constexpr int kPriceWidth = 1080;
constexpr int kVolumeWidth = 1080;
constexpr int kChangeWidth = 2640;
constexpr int kCaptionWidth = 410;
// Without the volume column the labels end at 30 + 1230 + 30 + 1080 + 30 + 2640 = 5040, inside
// 5190; a wider label needs a wider window.
constexpr int kWidthWithVolume = 4480;
constexpr int kWidthWithoutVolume = 5190;

// Lays labels side by side on one line, each kGap after the one before.
class Line {
public:
    Line(int top, int left) : m_top(top), m_left(left) {}
    TwipsRect next(int width) {
        const TwipsRect r{m_left, m_top, width, kLineHeight};
        // A name 1230 wide starting at 30 puts the next label at 30 + 1230 + 30 = 1290.
        m_left += width + kGap;
        return r;
    }

private:
    int m_top;
    int m_left;
};

} // namespace

QuoteListLayout LayoutQuoteList(const common::CodeTexts& codeTexts, bool volumeColumn) {
    QuoteListLayout layout;
    layout.volumeColumn = volumeColumn;
    // The window keeps its designed width when no box is filled; the Run command never lays out
    // such a window.
    layout.windowWidth = volumeColumn ? kWidthWithVolume : kWidthWithoutVolume;
    int top = kMargin;
    for (int n = 1; n <= common::kCodeBoxes; ++n) {
        if (codeTexts[size_t(n - 1)].isEmpty())
            continue;
        QuoteRowLayout row;
        // The box number, not the position in rows: with only boxes 1 and 3 filled, the second row
        // has n = 3.
        row.n = n;
        Line first(top, kMargin);
        row.name = first.next(kNameWidth);
        if (volumeColumn) {
            row.priceCaption = first.next(kCaptionWidth);
            row.price = first.next(kPriceWidth);
            row.volumeCaption = first.next(kCaptionWidth);
            row.volume = first.next(kVolumeWidth);
            // The change goes under the price: its caption starts at 1290, the change itself at
            // 1730, and it ends at 4370, within the 4480 of the window.
            Line second(top + kLinePitch, row.priceCaption->left);
            row.changeCaption = second.next(kCaptionWidth);
            row.change = second.next(kChangeWidth);
            top += 2 * kLinePitch;
        } else {
            row.price = first.next(kPriceWidth);
            row.change = first.next(kChangeWidth);
            top += kLinePitch;
        }
        layout.rows.push_back(row);
    }
    // Two rows with the volume column leave top at 30 + 2 * 480 = 990, so the buttons stand at
    // 1020, the indicator at 1030 and the height is 1780.
    layout.buttonsTop = top + 30;
    layout.indicatorTop = top + 40;
    layout.windowHeight = top + 790;
    return layout;
}

} // namespace tickwin::monitor
