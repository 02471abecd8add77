/*
 * Builds the dialog from a table of controls, filled with the stored holding of one code, and
 * writes the edited one back. Each change of either box runs the check, which sets OK and the
 * reason label. Saving and removing both write to the settings file first and then accept, so code
 * that reacts to the accepted dialog finds the file up to date.
 */
#include "holdings/holding_dialog.h"

#include "common/control_table.h"
#include "common/settings.h"
#include "holdings/holding.h"
#include "holdings/holding_store.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tickwin::holdings {
namespace {

using common::ControlDesign;
using common::ControlKind;
using common::Into;

constexpr common::TwipsRect kClient{0, 0, 4200, 1770};
// With a height of 330 the buttons end at 1680, inside the client height of 1770.
constexpr int kButtonTop = 1350;

void AddButton(std::vector<ControlDesign>& table, int left, const char* name, const QString& text,
               int tab, QPushButton*& into) {
    // QLatin1String only points at the characters of name, so callers pass literals. The button
    // pointer is a reference so that the built control can be stored in the caller's field.
    table.push_back({.name = QLatin1String(name),
                     .kind = ControlKind::Button,
                     .rect = {left, kButtonTop, 1240, 330},
                     .text = text,
                     .tab = tab,
                     .into = Into(into)});
}

std::vector<ControlDesign> Design(const std::optional<Holding>& stored,
                                  HoldingDialog::Controls& c) {
    std::vector<ControlDesign> table;
    common::AddCaptionedBox(table, 0, 2100, QStringLiteral(u"株数（売建はマイナス）"),
                            "HoldingShares", stored ? QString::number(stored->shares) : QString(),
                            c.shares);
    common::AddCaptionedBox(table, 1, 2100, QStringLiteral(u"平均取得単価（円）"), "HoldingCost",
                            stored ? stored->cost.toString() : QString(), c.cost);
    common::AddReasonLabel(table, 840, 3960, "HoldingReason", c.reason);
    // Listed first because it stands leftmost, but its tab number 4 puts it after OK and Cancel on
    // the keyboard. The three buttons span 120 to 1360, 1500 to 2740 and 2840 to 4080.
    AddButton(table, 120, "HoldingRemove", QStringLiteral(u"削除"), 4, c.remove);
    AddButton(table, 1500, "HoldingOk", QStringLiteral("OK"), 2, c.ok);
    AddButton(table, 2840, "HoldingCancel", QStringLiteral(u"キャンセル"), 3, c.cancel);
    return table;
}

} // namespace

QString HoldingFaultMessage(HoldingFault fault) {
    switch (fault) {
    case HoldingFault::None:
    // Form comes only from splitting a stored text into words; the two boxes are checked
    // separately and never give it.
    case HoldingFault::Form:
        return {};
    case HoldingFault::SharesNotWhole:
        return QStringLiteral(u"株数は整数で入力してください（売建はマイナス）。");
    case HoldingFault::SharesZero:
        return QStringLiteral(u"株数に0は指定できません。");
    case HoldingFault::SharesTooMany:
        return QStringLiteral(u"株数は1から%1までで入力してください。").arg(kMaxShares);
    case HoldingFault::CostNotNumber:
        return QStringLiteral(u"平均取得単価は小数点以下%1桁までの数値で入力してください。")
            .arg(kCostPlaces);
    case HoldingFault::CostNotAbove0:
        return QStringLiteral(u"平均取得単価は0より大きい値を入力してください。");
    case HoldingFault::CostTooHigh:
        return QStringLiteral(u"平均取得単価は%1未満で入力してください。").arg(kCostBelow);
    }
    return {};
}

HoldingDialog::HoldingDialog(const QString& folder, const common::StockCode& code, QWidget* parent)
    : QDialog(parent), m_folder(folder), m_code(code) {
    setObjectName(QStringLiteral("HoldingDialog"));
    // Closing deletes the dialog, so it has to be created with new, and a caller must not use its
    // pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(u"保有設定 ") + m_code.text());
    setFixedSize(common::ToPixels(kClient).size());

    const std::optional<Holding> stored = ReadHolding(common::Settings(m_folder), m_code);
    // Fills m_c; the lines below use those pointers and cannot move above it.
    common::BuildControls(this, Design(stored, m_c)).applyTabOrder();
    m_c.remove->setEnabled(stored.has_value());
    for (QLineEdit* field : {m_c.shares, m_c.cost})
        connect(field, &QLineEdit::textChanged, this, &HoldingDialog::updateOk);
    m_c.ok->setDefault(true);
    connect(m_c.ok, &QPushButton::clicked, this, &HoldingDialog::save);
    connect(m_c.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_c.remove, &QPushButton::clicked, this, &HoldingDialog::remove);
    // The boxes got their first texts before textChanged was connected, so the state of OK is set
    // once by hand. With nothing stored, the empty shares box fails first and its message shows
    // from the start.
    updateOk();
}

// Normalizing comes before the check because its pattern takes only ASCII: １００ becomes 100, and a
// full-width minus becomes a plain one.
HoldingCheck HoldingDialog::check() const {
    // Full-width digits, as a Japanese input method types them, are the same digits.
    return CheckHoldingFields(m_c.shares->text().normalized(QString::NormalizationForm_KC),
                              m_c.cost->text().normalized(QString::NormalizationForm_KC));
}

void HoldingDialog::updateOk() {
    const HoldingCheck now = check();
    m_c.ok->setEnabled(now.holding.has_value());
    m_c.reason->setText(HoldingFaultMessage(now.fault));
}

void HoldingDialog::save() {
    // Checks again so that what is written comes from the boxes as they are now, and nothing is
    // written without a valid holding.
    const HoldingCheck now = check();
    if (!now.holding)
        return;
    WriteHolding(m_code, *now.holding, m_folder);
    accept();
}

// Ignores what is in the boxes, so a holding can be removed even while the entry is invalid.
void HoldingDialog::remove() {
    RemoveHolding(m_code, m_folder);
    accept();
}

} // namespace tickwin::holdings
