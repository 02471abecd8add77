#include "holdings/holding_dialog.h"

#include "common/messages.h"
#include "common/settings.h"
#include "common/stock_code.h"
#include "holdings/holding.h"
#include "holdings/holding_store.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tickwin::holdings {

QString HoldingFaultMessage(HoldingFault fault) {
    switch (fault) {
    case HoldingFault::None:
    case HoldingFault::Form:
        return {};
    case HoldingFault::SharesNotWhole:
        return QStringLiteral(u"株数は整数で入力してください（売建はマイナス）。");
    case HoldingFault::SharesZero:
        return QStringLiteral(u"株数に0は指定できません。");
    case HoldingFault::SharesTooMany:
        return QStringLiteral(u"株数は1から1000000000までで入力してください。");
    case HoldingFault::CostNotNumber:
        return QStringLiteral(u"平均取得単価は小数点以下4桁までの数値で入力してください。");
    case HoldingFault::CostNotAbove0:
        return QStringLiteral(u"平均取得単価は0より大きい値を入力してください。");
    case HoldingFault::CostTooHigh:
        return QStringLiteral(u"平均取得単価は100000000未満で入力してください。");
    }
    return {};
}

HoldingDialog::HoldingDialog(const QString& code, QWidget* parent)
    : QDialog(parent), m_code(common::CodeKeyText(code.trimmed())) {
    setObjectName(QStringLiteral("HoldingDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(u"保有設定 ") + m_code);

    const std::optional<Holding> stored =
        ReadHolding(common::Settings(common::GetWindowsFolder()), m_code);
    m_shares = new QLineEdit(stored ? QString::number(stored->shares) : QString(), this);
    m_shares->setObjectName(QStringLiteral("HoldingShares"));
    m_cost = new QLineEdit(stored ? stored->cost.toString() : QString(), this);
    m_cost->setObjectName(QStringLiteral("HoldingCost"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("HoldingOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("HoldingCancel"));
    m_remove = buttons->addButton(QStringLiteral(u"削除"), QDialogButtonBox::DestructiveRole);
    m_remove->setObjectName(QStringLiteral("HoldingRemove"));
    m_remove->setEnabled(stored.has_value());
    connect(buttons, &QDialogButtonBox::accepted, this, &HoldingDialog::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_remove, &QPushButton::clicked, this, &HoldingDialog::remove);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral(u"株数（売建はマイナス）"), m_shares);
    form->addRow(QStringLiteral(u"平均取得単価（円）"), m_cost);
    form->addRow(buttons);
}

void HoldingDialog::save() {
    // Full-width digits, as a Japanese input method types them, are the same digits.
    const HoldingCheck check =
        CheckHoldingFields(m_shares->text().normalized(QString::NormalizationForm_KC),
                           m_cost->text().normalized(QString::NormalizationForm_KC));
    if (!check.holding) {
        common::ShowMessage(HoldingFaultMessage(check.fault));
        return;
    }
    WriteHolding(m_code, *check.holding, common::GetWindowsFolder());
    accept();
}

void HoldingDialog::remove() {
    RemoveHolding(m_code, common::GetWindowsFolder());
    accept();
}

} // namespace tickwin::holdings
