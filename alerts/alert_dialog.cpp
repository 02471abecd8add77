#include "alerts/alert_dialog.h"

#include "alerts/alert_rule.h"
#include "alerts/alert_store.h"
#include "common/settings.h"

#include <QDialogButtonBox>
#include <QFormLayout>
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

} // namespace

AlertDialog::AlertDialog(const QString& code, QWidget* parent) : QDialog(parent), m_code(code) {
    setObjectName(QStringLiteral("AlertDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(u"アラート設定 ") + code);

    const QString stored = ReadAlertText(code, common::GetWindowsFolder());
    const AlertRule rule = ParseAlertRule(stored);
    const auto field = [this](const char* name, const QString& text) {
        auto* edit = new QLineEdit(text, this);
        edit->setObjectName(QLatin1String(name));
        connect(edit, &QLineEdit::textChanged, this, &AlertDialog::updateOk);
        return edit;
    };
    m_upper = field("AlertUpper", FieldText(rule.upper));
    m_lower = field("AlertLower", FieldText(rule.lower));
    m_move = field("AlertMove", FieldText(rule.movePercent));
    m_stored = new QLabel(StoredCaption(stored), this);
    m_stored->setObjectName(QStringLiteral("AlertStored"));
    m_stored->setTextFormat(Qt::PlainText);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("AlertOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("AlertCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &AlertDialog::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral(u"上限（以上）"), m_upper);
    form->addRow(QStringLiteral(u"下限（以下）"), m_lower);
    form->addRow(QStringLiteral(u"前比 %（以上）"), m_move);
    form->addRow(m_stored);
    form->addRow(buttons);
    updateOk();
}

void AlertDialog::updateOk() {
    m_ok->setEnabled(
        AlertRuleFromFields(m_upper->text(), m_lower->text(), m_move->text()).has_value());
}

void AlertDialog::save() {
    const std::optional<AlertRule> rule =
        AlertRuleFromFields(m_upper->text(), m_lower->text(), m_move->text());
    if (!rule)
        return;
    WriteAlertText(m_code, FormatAlertRule(*rule), common::GetWindowsFolder());
    accept();
}

} // namespace tickwin::alerts
