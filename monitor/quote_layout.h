#pragma once
// Where the rows, buttons and login indicator of the quote list window go, in twips.

#include "common/code_boxes.h"
#include "common/twips.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace tickwin::monitor {

using common::TwipsRect;

struct QuoteRowLayout {
    int n = 0; // the code box the row belongs to, 1 to kCodeBoxes
    TwipsRect name;
    TwipsRect price;
    TwipsRect change;
    std::optional<TwipsRect> volume; // only with the volume column
    // Caption labels before the price, the volume and the change: only with the volume column.
    std::optional<TwipsRect> priceCaption;
    std::optional<TwipsRect> volumeCaption;
    std::optional<TwipsRect> changeCaption;
};

struct QuoteListLayout {
    bool volumeColumn = true;
    std::vector<QuoteRowLayout> rows; // filled code boxes only, packed from the top in box order
    int buttonsTop = 0;               // Main_Back and exe_End
    int indicatorTop = 0;             // LoginLabel and LoginShape
    int windowWidth = 0;              // the whole window, frame included
    int windowHeight = 0;
};

// Fixed parts of the window, in twips.
inline constexpr TwipsRect kBackButton{750, 0, 735, 285};
inline constexpr TwipsRect kExitButton{1560, 0, 735, 285};
inline constexpr TwipsRect kLoginLabel{2730, 0, 1095, 255};
inline constexpr TwipsRect kLoginShape{2460, 0, 255, 255};

QuoteListLayout LayoutQuoteList(const common::CodeTexts& codeTexts, bool volumeColumn);

} // namespace tickwin::monitor
