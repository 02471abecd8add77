#include "quotes/run_inputs.h"

#include "common/code_boxes.h"
#include "common/conversions.h"
#include "common/settings.h"
#include "common/stock_code.h"

namespace tickwin::quotes {
namespace {

constexpr qint16 kDefaultPercent = 80;
constexpr qint32 kDefaultInterval = 120;

} // namespace

QString CodeWidthMessage(int box) {
    return QStringLiteral(u"銘柄 ") + QString::number(box) +
           QStringLiteral(u" のコードが4桁ではありません。確認して下さい。");
}

std::optional<CodeProblem> CheckCodes(const common::CodeTexts& codes) {
    if (FirstFilledBox(codes) == 0)
        return CodeProblem{kNoCodeMessage, 0};
    for (int n = 1; n <= common::kCodeBoxes; ++n) {
        const QString& code = codes[size_t(n - 1)];
        if (!code.isEmpty() && !common::CanonicalCode(code))
            return CodeProblem{CodeWidthMessage(n), n};
    }
    return std::nullopt;
}

int FirstFilledBox(const common::CodeTexts& codes) {
    for (int n = 1; n <= common::kCodeBoxes; ++n) {
        if (!codes[size_t(n - 1)].isEmpty())
            return n;
    }
    return 0;
}

qint16 TranslucencyPercent(const QString& text) {
    const std::optional<qint16> percent = common::ToInt16(text);
    if (!percent || *percent < 0 || *percent > 100)
        return kDefaultPercent;
    return *percent;
}

qint32 RefreshInterval(const QString& setting) {
    if (setting == common::kNotFound)
        return kDefaultInterval;
    return common::ToInt32Clamped(setting).value_or(kDefaultInterval);
}

} // namespace tickwin::quotes
