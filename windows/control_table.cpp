#include "windows/control_table.h"

#include "windows/check_value.h"
#include "windows/control_look.h"
#include "windows/controls.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace tickwin::windows {

namespace {

// Design defaults: labels in button text, text boxes in the window colours.
constexpr quint32 kButtonText = 0x80000012;
constexpr quint32 kWindowBackground = 0x80000005;
constexpr quint32 kWindowText = 0x80000008;

int Layer(ControlKind kind) {
    switch (kind) {
    case ControlKind::Band:
        return 0;
    case ControlKind::Panel:
        return 1;
    case ControlKind::Label:
    case ControlKind::Swatch:
        return 2;
    default:
        return 3;
    }
}

QLabel* MakeLabel(const ControlSpec& spec, QWidget* window) {
    auto* label = new QLabel(spec.text, window);
    label->setAlignment((spec.flags & CentredText ? Qt::AlignHCenter : Qt::AlignLeft) |
                        Qt::AlignTop);
    return label;
}

QWidget* Create(const ControlSpec& spec, QWidget* window) {
    switch (spec.kind) {
    case ControlKind::Band:
        return new Band(window);
    case ControlKind::Panel: {
        QLabel* panel = MakeLabel(spec, window);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return panel;
    }
    case ControlKind::Label:
        return MakeLabel(spec, window);
    case ControlKind::Swatch: {
        QLabel* swatch = MakeLabel(spec, window);
        swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
        return swatch;
    }
    case ControlKind::TextBox:
    case ControlKind::PasswordBox: {
        auto* box = new QLineEdit(spec.text, window);
        if (spec.kind == ControlKind::PasswordBox) {
            box->setEchoMode(QLineEdit::Password);
            box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42 }"));
        }
        return box;
    }
    case ControlKind::CheckBox: {
        auto* box = new CheckBox(spec.text, window);
        if (spec.flags & BoxAtRight)
            box->setLayoutDirection(Qt::RightToLeft);
        SetCheckValue(box, spec.check);
        return box;
    }
    case ControlKind::Button:
        return new Button(spec.text, window);
    }
    return nullptr;
}

std::optional<quint32> DefaultBack(ControlKind kind) {
    if (kind == ControlKind::TextBox || kind == ControlKind::PasswordBox)
        return kWindowBackground;
    return std::nullopt;
}

std::optional<quint32> DefaultFore(ControlKind kind) {
    switch (kind) {
    case ControlKind::Panel:
    case ControlKind::Label:
    case ControlKind::Swatch:
        return kButtonText;
    case ControlKind::TextBox:
    case ControlKind::PasswordBox:
        return kWindowText;
    default:
        return std::nullopt;
    }
}

} // namespace

QString ControlName(const ControlSpec& spec) {
    return spec.index < 0 ? spec.name : QStringLiteral("%1(%2)").arg(spec.name).arg(spec.index);
}

void ControlSet::applyTabOrder() const {
    QList<std::pair<int, QWidget*>> places = m_tabPlaces;
    std::stable_sort(places.begin(), places.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (qsizetype i = 1; i < places.size(); ++i)
        QWidget::setTabOrder(places[i - 1].second, places[i].second);
}

QWidget* ControlSet::firstInTabOrder() const {
    const auto first =
        std::min_element(m_tabPlaces.begin(), m_tabPlaces.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    return first == m_tabPlaces.end() ? nullptr : first->second;
}

ControlSet BuildControls(QWidget* window, std::span<const ControlSpec> table) {
    ControlSet set;
    QList<std::pair<int, QWidget*>> byLayer;
    for (const ControlSpec& spec : table) {
        QWidget* control = Create(spec, window);
        control->setObjectName(ControlName(spec));
        control->setGeometry(common::ToPixels(spec.rect));
        if (const auto back = spec.back ? spec.back : DefaultBack(spec.kind))
            SetBackColourValue(control, *back);
        if (const auto fore = spec.fore ? spec.fore : DefaultFore(spec.kind))
            SetForeColourValue(control, *fore);
        if (spec.font.points > 0)
            control->setFont(common::JapaneseFont(spec.font.face, spec.font.points, spec.font.bold,
                                                  spec.font.italic));
        if (spec.tab >= 0)
            set.m_tabPlaces.append({spec.tab, control});
        else
            control->setFocusPolicy(Qt::NoFocus);
        set.m_byName.insert(control->objectName(), control);
        byLayer.append({Layer(spec.kind), control});
    }
    std::stable_sort(byLayer.begin(), byLayer.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [layer, control] : byLayer)
        control->raise();
    return set;
}

} // namespace tickwin::windows
