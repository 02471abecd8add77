/*
 * Builds the dialog from a table of control designs, fills it from the stored text and writes the
 * boxes back as one rule. The constructor reads the text once, parses it into the three boxes and
 * also shows it unparsed, so a term the parser skipped can still be seen. Each edit runs updateOk,
 * which turns OK on or off and sets the reason. A click on OK runs save, which builds the rule
 * from the boxes, stores its text and closes the dialog.
 */
#include "alerts/alert_dialog.h"

#include "alerts/alert_rule.h"
#include "alerts/alert_store.h"
#include "common/control_table.h"
#include "common/settings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tickwin::alerts {
namespace {

QString StoredCaption(const QString& stored) {
    return QStringLiteral(u"保存値: ") + (stored.isEmpty() ? QStringLiteral(u"なし") : stored);
}

// No limit gives an empty box, which AlertRuleFromFields reads back as no limit.
QString FieldText(const std::optional<double>& value) {
    return value ? LimitText(*value) : QString();
}

using common::ControlDesign;
using common::ControlKind;
using common::Into;

constexpr common::TwipsRect kClient{0, 0, 3600, 2430};
constexpr int kButtonTop = 2010;

QString BadFieldReason(AlertLimit field) {
    switch (field) {
    case AlertLimit::Upper:
        return QStringLiteral(u"上限は0より大きい数値で入力してください（空欄は指定なし）。");
    case AlertLimit::Lower:
        return QStringLiteral(u"下限は0より大きい数値で入力してください（空欄は指定なし）。");
    case AlertLimit::Move:
        return QStringLiteral(u"前比 % は0より大きい数値で入力してください（空欄は指定なし）。");
    }
    return {};
}

// c gets its pointers only when BuildControls works through this table, so nothing may use them
// before that call.
std::vector<ControlDesign> Design(const QString& stored, const AlertRule& rule,
                                  AlertDialog::Controls& c) {
    std::vector<ControlDesign> table;
    common::AddCaptionedBox(table, 0, 1500, QStringLiteral(u"上限（以上）"), "AlertUpper",
                            FieldText(rule.upper), c.upper);
    common::AddCaptionedBox(table, 1, 1500, QStringLiteral(u"下限（以下）"), "AlertLower",
                            FieldText(rule.lower), c.lower);
    common::AddCaptionedBox(table, 2, 1500, QStringLiteral(u"前比 %（以上）"), "AlertMove",
                            FieldText(rule.movePercent), c.move);
    table.push_back({.name = QStringLiteral("AlertStored"),
                     .kind = ControlKind::Label,
                     .rect = {120, 1230, 3360, 225},
                     .text = StoredCaption(stored),
                     .into = Into(c.stored)});
    common::AddReasonLabel(table, 1500, 3360, "AlertReason", c.reason);
    table.push_back({.name = QStringLiteral("AlertOk"),
                     .kind = ControlKind::Button,
                     .rect = {1380, kButtonTop, 1000, 330},
                     .text = QStringLiteral("OK"),
                     .tab = 3,
                     .into = Into(c.ok)});
    table.push_back({.name = QStringLiteral("AlertCancel"),
                     .kind = ControlKind::Button,
                     .rect = {2480, kButtonTop, 1000, 330},
                     .text = QStringLiteral(u"キャンセル"),
                     .tab = 4,
                     .into = Into(c.cancel)});
    return table;
}

} // namespace

AlertDialog::AlertDialog(const QString& folder, const common::StockCode& code, QWidget* parent)
    : QDialog(parent), m_folder(folder), m_code(code) {
    setObjectName(QStringLiteral("AlertDialog"));
    // Both accept and reject close the dialog and so delete it; a caller must not keep a plain
    // pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(u"アラート設定 ") + code.text());
    setFixedSize(common::ToPixels(kClient).size());

    const QString stored = ReadAlertText(code, m_folder);
    // Terms that were skipped leave no trace in the boxes, so OK stores the rule without them.
    common::BuildControls(this, Design(stored, ParseAlertRule(stored), m_c)).applyTabOrder();
    for (QLineEdit* field : {m_c.upper, m_c.lower, m_c.move})
        connect(field, &QLineEdit::textChanged, this, &AlertDialog::updateOk);
    m_c.ok->setDefault(true);
    connect(m_c.ok, &QPushButton::clicked, this, &AlertDialog::save);
    connect(m_c.cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The boxes got their texts before textChanged was connected, so this first check is made by
    // hand.
    updateOk();
}

void AlertDialog::updateOk() {
    const std::optional<AlertLimit> bad =
        BadAlertField(m_c.upper->text(), m_c.lower->text(), m_c.move->text());
    m_c.ok->setEnabled(!bad);
    m_c.reason->setText(bad ? BadFieldReason(*bad) : QString());
}

// Three empty boxes are a valid rule: the text written is then empty, which ParseAlertRule reads
// as no limits again.
void AlertDialog::save() {
    const std::optional<AlertRule> rule =
        AlertRuleFromFields(m_c.upper->text(), m_c.lower->text(), m_c.move->text());
    if (!rule)
        return;
    WriteAlertText(m_code, FormatAlertRule(*rule), m_folder);
    accept();
}

} // namespace tickwin::alerts
