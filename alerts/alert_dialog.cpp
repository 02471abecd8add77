/*
 * Builds and runs the window in which one code's alert limits are edited. The constructor reads
 * the stored text, parses it into a rule and passes both to a table of controls, whose pointers
 * end up in m_c before any signal is connected. Each edit parses the three fields again to switch
 * OK on or off. A click on OK parses them once more, writes the formatted rule and closes the
 * dialog.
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

QString FieldText(const std::optional<double>& value) {
    return value ? LimitText(*value) : QString();
}

using common::ControlDesign;
using common::ControlKind;
using common::Into;

constexpr common::TwipsRect kClient{0, 0, 3600, 2010};

// The boxes show the parsed rule, the label the raw text. From ">=830;abc" the upper box gets 830,
// the other two stay empty, and abc can still be seen in the label.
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
    table.push_back({.name = QStringLiteral("AlertOk"),
                     .kind = ControlKind::Button,
                     .rect = {1380, 1590, 1000, 330},
                     .text = QStringLiteral("OK"),
                     .tab = 3,
                     .into = Into(c.ok)});
    table.push_back({.name = QStringLiteral("AlertCancel"),
                     .kind = ControlKind::Button,
                     .rect = {2480, 1590, 1000, 330},
                     .text = QStringLiteral(u"キャンセル"),
                     .tab = 4,
                     .into = Into(c.cancel)});
    return table;
}

} // namespace

AlertDialog::AlertDialog(const QString& code, QWidget* parent) : QDialog(parent), m_code(code) {
    setObjectName(QStringLiteral("AlertDialog"));
    // Accepting or rejecting deletes the dialog too, so it has to be created with new and not used
    // after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(u"アラート設定 ") + code);
    setFixedSize(common::ToPixels(kClient).size());

    const QString stored = ReadAlertText(code, common::GetWindowsFolder());
    common::BuildControls(this, Design(stored, ParseAlertRule(stored), m_c)).applyTabOrder();
    for (QLineEdit* field : {m_c.upper, m_c.lower, m_c.move})
        connect(field, &QLineEdit::textChanged, this, &AlertDialog::updateOk);
    m_c.ok->setDefault(true);
    connect(m_c.ok, &QPushButton::clicked, this, &AlertDialog::save);
    connect(m_c.cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The fields got their text before textChanged was connected, so the first state of OK has to
    // be set here.
    updateOk();
}

// Three empty fields still make a valid rule, one without limits, so OK stays enabled and a code's
// limits can be cleared.
void AlertDialog::updateOk() {
    m_c.ok->setEnabled(
        AlertRuleFromFields(m_c.upper->text(), m_c.lower->text(), m_c.move->text()).has_value());
}

void AlertDialog::save() {
    const std::optional<AlertRule> rule =
        AlertRuleFromFields(m_c.upper->text(), m_c.lower->text(), m_c.move->text());
    // Without a valid rule nothing is written and the dialog stays open.
    if (!rule)
        return;
    WriteAlertText(m_code, FormatAlertRule(*rule), common::GetWindowsFolder());
    accept();
}

} // namespace tickwin::alerts
