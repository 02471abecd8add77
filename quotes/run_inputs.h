#pragma once
// What the Run command makes of the main window's inputs.

#include "common/code_boxes.h"
#include "common/stock_code.h"

#include <QString>
#include <optional>

namespace tickwin::quotes {

inline const QString kNoCodeMessage =
    QStringLiteral(u"銘柄コードが一つも入力されていません。確認して下さい。");

// "銘柄 n のコードが4桁ではありません。確認して下さい。"
QString CodeWidthMessage(int box);

struct CodeProblem {
    QString message;
    int box = 0; // the box to put the focus into; 0 when no code was entered at all

    friend bool operator==(const CodeProblem&, const CodeProblem&) = default;
};

// No code at all, or the lowest filled box whose text is no stock code (common::StockCode):
// four digits, or four characters with a code letter in the 2nd or 4th place.
std::optional<CodeProblem> CheckCodes(const common::CodeTexts& codes);

// The codes of the boxes as the Run carries them, once CheckCodes has passed them: none for an
// empty box.
common::RunCodes RunCodesOf(const common::CodeTexts& codes);

// The lowest filled box, 1 to kCodeBoxes; 0 when every box is empty.
int FirstFilledBox(const common::CodeTexts& codes);

// The translucency percentage typed in the main window; a text that is no number within the
// setting's range (0 to 100) gives its default (80).
qint16 TranslucencyPercent(const QString& text);

} // namespace tickwin::quotes
