/*
 * Turns a table of control designs into the child widgets of one window. BuildControls takes the
 * rows in order: Create makes the widget, then name, place, colours, font and focus are set on it,
 * and the ControlSet records it by name and, if it has one, by tab place. Stacking follows once
 * all the widgets exist. The tab chain is a separate step: nothing is linked until applyTabOrder
 * is called on the returned set.
 */
#include "windows/control_table.h"

#include "common/colours.h"
#include "windows/check_value.h"
#include "windows/control_look.h"
#include "windows/controls.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace tickwin::windows {

namespace {

// A higher number ends nearer the user: BuildControls raises the layers in ascending order.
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

QLabel* MakeLabel(const ControlDesign& design, QWidget* window) {
    auto* label = new QLabel(design.text, window);
    // Captions are text as written; a caption set later from a setting must not become markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment((design.flags & CentredText ? Qt::AlignHCenter : Qt::AlignLeft) |
                        Qt::AlignTop);
    return label;
}

// The window becomes the parent and so owns the widget. A kind added to ControlKind needs a case
// here, because BuildControls uses the result at once.
QWidget* Create(const ControlDesign& design, QWidget* window) {
    switch (design.kind) {
    case ControlKind::Band:
        return new Band(window);
    case ControlKind::Panel: {
        QLabel* panel = MakeLabel(design, window);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return panel;
    }
    case ControlKind::Label:
        return MakeLabel(design, window);
    case ControlKind::Swatch: {
        QLabel* swatch = MakeLabel(design, window);
        swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
        return swatch;
    }
    case ControlKind::TextBox:
    case ControlKind::PasswordBox: {
        auto* box = new QLineEdit(design.text, window);
        if (design.kind == ControlKind::PasswordBox) {
            box->setEchoMode(QLineEdit::Password);
            // 42 is the character code of "*", used in place of the style's own mask character.
            box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42 }"));
        }
        return box;
    }
    case ControlKind::CheckBox: {
        auto* box = new CheckBox(design.text, window);
        if (design.flags & BoxAtRight)
            box->setLayoutDirection(Qt::RightToLeft);
        SetCheckValue(box, design.check);
        return box;
    }
    case ControlKind::Button:
        return new Button(design.text, window);
    }
    return nullptr;
}

// Design defaults: labels in button text, text boxes in the window colours.
std::optional<quint32> DefaultBack(ControlKind kind) {
    if (kind == ControlKind::TextBox || kind == ControlKind::PasswordBox)
        return common::kSystemWindow;
    return std::nullopt;
}

// Bands, check boxes and buttons have no default here, so without a colour in their row they keep
// the one they were created with.
std::optional<quint32> DefaultFore(ControlKind kind) {
    switch (kind) {
    case ControlKind::Panel:
    case ControlKind::Label:
    case ControlKind::Swatch:
        return common::kSystemButtonText;
    case ControlKind::TextBox:
    case ControlKind::PasswordBox:
        return common::kSystemWindowText;
    default:
        return std::nullopt;
    }
}

} // namespace

// Index 0 is a real array index: "Shape2" with 0 gives "Shape2(0)", while -1 gives plain "Shape2".
QString ControlName(const ControlDesign& design) {
    return design.index < 0 ? design.name
                            : QStringLiteral("%1(%2)").arg(design.name).arg(design.index);
}

void ControlSet::applyTabOrder() const {
    QList<std::pair<int, QWidget*>> places = m_tabPlaces;
    // Sorts a copy, so the recorded places stay in table order. Places 2, 0, 1 are linked as 0 to
    // 1, then 1 to 2; controls sharing a place keep their table order.
    std::stable_sort(places.begin(), places.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (qsizetype i = 1; i < places.size(); ++i)
        QWidget::setTabOrder(places[i - 1].second, places[i].second);
}

QWidget* ControlSet::firstInTabOrder() const {
    const auto first =
        std::min_element(m_tabPlaces.begin(), m_tabPlaces.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    // Null when no control has a tab place. Among equal lowest places the earliest row wins, as in
    // applyTabOrder.
    return first == m_tabPlaces.end() ? nullptr : first->second;
}

ControlSet BuildControls(QWidget* window, std::span<const ControlDesign> table) {
    ControlSet set;
    QList<std::pair<int, QWidget*>> byLayer;
    for (const ControlDesign& design : table) {
        QWidget* control = Create(design, window);
        control->setObjectName(ControlName(design));
        control->setGeometry(common::ToPixels(design.rect));
        // The test is whether a colour is given, not its value: a back of 0 is black and still
        // overrides the default.
        if (const auto back = design.back ? design.back : DefaultBack(design.kind))
            SetBackColourValue(control, *back);
        if (const auto fore = design.fore ? design.fore : DefaultFore(design.kind))
            SetForeColourValue(control, *fore);
        if (design.font.points > 0)
            control->setFont(common::JapaneseFont(design.font.face, design.font.points,
                                                  design.font.bold, design.font.italic));
        // NoFocus keeps out clicks as well as Tab.
        if (design.tab >= 0)
            set.m_tabPlaces.append({design.tab, control});
        else
            control->setFocusPolicy(Qt::NoFocus);
        // Names must be unique within a table: a repeated one replaces the earlier entry, whose
        // widget stays in the window but can no longer be found.
        set.m_byName.insert(control->objectName(), control);
        byLayer.append({Layer(design.kind), control});
    }
    // raise puts a widget above all its siblings, so the last one raised ends on top. The stable
    // sort keeps table order within a layer, where a later row covers an earlier one.
    std::stable_sort(byLayer.begin(), byLayer.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [layer, control] : byLayer)
        control->raise();
    return set;
}

} // namespace tickwin::windows
