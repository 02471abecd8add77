#pragma once
// Amounts as the holdings show them: whole yen, rounded half away from zero, thousands
// separators, a sign on a gain; "取得不可" where the amount is not known.

#include "holdings/holding_figures.h"
#include "quotes/decimal.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tickwin::holdings {

inline const QString kNotKnown = QStringLiteral(u"取得不可");

// 1234567.5 -> "1,234,568"; a negative amount with a minus.
QString YenText(const std::optional<quotes::Decimal>& amount);
// A gain: "+1,235", "-40", "0".
QString SignedYenText(const std::optional<quotes::Decimal>& amount);
// "+12.35%", "-3.41%", "0.00%".
QString PercentText(const std::optional<quotes::Decimal>& percent);
// A cost or a price as written, grouped: "2,450.5".
QString PriceText(const quotes::Decimal& price);

// The lines a held code's row tooltip adds under its own:
//   保有 100株 平均取得単価 2,450.5円
//   評価額 287,150円
//   損益 +42,100円 (+17.18%)
//   前日比損益 +1,500円
// with "取得不可" for an amount whose price or change was not read.
QStringList HoldingTipLines(const Holding& holding, const HoldingFigures& figures);

} // namespace tickwin::holdings
