/*
 * Checks the code boxes before a run and converts them to stock codes. Box numbers count from 1,
 * which leaves 0 free to mean no box.
 */
#include "quotes/run_inputs.h"

#include "common/code_boxes.h"
#include "common/setting_keys.h"
#include "common/setting_reader.h"
#include "common/stock_code.h"

namespace tickwin::quotes {

QString CodeWidthMessage(int box) {
    return QStringLiteral(u"銘柄 ") + QString::number(box) +
           QStringLiteral(u" のコードが4桁ではありません。確認して下さい。");
}

std::optional<CodeProblem> CheckCodes(const common::CodeTexts& codes) {
    // Tested first because the loop skips empty boxes and would pass a window with no code at all.
    if (FirstFilledBox(codes) == 0)
        return CodeProblem{kNoCodeMessage, 0};
    for (int n = 1; n <= common::kCodeBoxes; ++n) {
        const QString& code = codes[size_t(n - 1)];
        // With "", "4755" and "12" in the first three boxes, the problem names box 3.
        if (!code.isEmpty() && !common::StockCode::FromText(code))
            return CodeProblem{CodeWidthMessage(n), n};
    }
    return std::nullopt;
}

common::RunCodes RunCodesOf(const common::CodeTexts& codes) {
    common::RunCodes run;
    // Text that is no stock code becomes none, just like an empty box, so CheckCodes must run
    // first.
    for (size_t i = 0; i < codes.size(); ++i)
        run[i] = common::StockCode::FromText(codes[i]);
    return run;
}

int FirstFilledBox(const common::CodeTexts& codes) {
    for (int n = 1; n <= common::kCodeBoxes; ++n) {
        if (!codes[size_t(n - 1)].isEmpty())
            return n;
    }
    return 0;
}

qint16 TranslucencyPercent(const QString& text) {
    return common::PercentageValue(common::keys::ToukaSyoriRitu, text);
}

} // namespace tickwin::quotes
