/*
 * Builds a window's controls from a table with one design a row. BuildControls creates each
 * control, applies its name, place, colours, font and focus, hands it to the row's into, and at
 * the end stacks all of them by layer. The ControlSet it returns keeps the tab places, which
 * applyTabOrder and firstInTabOrder read later. AddCaptionedBox and AddReasonLabel only append
 * rows, so they have to run before the table is built.
 */
#include "common/control_table.h"

#include "common/check_value.h"
#include "common/colours.h"
#include "common/control_look.h"
#include "common/controls.h"
#include "common/shape_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace tickwin::common {

namespace {

// A higher layer lies in front: bands and shapes at the back, then panels, then texts, and the
// controls that take input on top, so a panel does not cover a text box placed on it.
int Layer(ControlKind kind) {
    switch (kind) {
    case ControlKind::Band:
    case ControlKind::Shape:
        return 0;
    case ControlKind::Panel:
        return 1;
    case ControlKind::Label:
    case ControlKind::Swatch:
    case ControlKind::Cell:
        return 2;
    default:
        return 3;
    }
}

// Centred wins when a design has both flags; with neither the text starts at the left.
Qt::Alignment Across(unsigned flags) {
    if (flags & CentredText)
        return Qt::AlignHCenter;
    return flags & RightText ? Qt::AlignRight : Qt::AlignLeft;
}

QLabel* MakeLabel(const ControlDesign& design, QWidget* window) {
    auto* label = new QLabel(design.text, window);
    // Captions are text as written, and so are texts read from pages or settings later.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Across(design.flags) | Qt::AlignTop);
    label->setWordWrap(design.flags & WrapText);
    return label;
}

QLabel* MakeCell(const ControlDesign& design, QWidget* window) {
    QLabel* cell = MakeLabel(design, window);
    cell->setAlignment(Across(design.flags) | Qt::AlignVCenter);
    if (design.flags & Boxed) {
        cell->setFrameStyle(QFrame::Box | QFrame::Plain);
        cell->setLineWidth(1);
        // With a frame and no indent set, QLabel would add half the width of an "x" beside the
        // text.
        cell->setIndent(0);
        // The line is laid out over the whole height: a line a pixel taller than the space
        // inside the border would be clipped there, though its ink fits inside.
        cell->setContentsMargins(0, -cell->lineWidth(), 0, -cell->lineWidth());
    }
    return cell;
}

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
            // 42 is the character code of "*", shown for each character typed.
            box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42 }"));
        }
        return box;
    }
    case ControlKind::CheckBox: {
        auto* box = new CheckBox(design.text, window);
        // Mirroring the layout puts the tick box to the right of its text.
        if (design.flags & BoxAtRight)
            box->setLayoutDirection(Qt::RightToLeft);
        SetCheckValue(box, design.check);
        return box;
    }
    case ControlKind::Button:
        return new Button(design.text, window);
    case ControlKind::Cell:
        return MakeCell(design, window);
    case ControlKind::Shape:
        return new ShapeWidget(window);
    }
    // BuildControls uses the result at once, so a new kind needs a case above.
    return nullptr;
}

// Design defaults: labels in button text, text boxes in the window colours.
std::optional<quint32> DefaultBack(ControlKind kind) {
    if (kind == ControlKind::TextBox || kind == ControlKind::PasswordBox)
        return kSystemWindow;
    if (kind == ControlKind::Shape)
        return kWhite;
    // With no default and no colour in the design, BuildControls leaves the control's colours
    // alone.
    return std::nullopt;
}

std::optional<quint32> DefaultFore(ControlKind kind) {
    switch (kind) {
    case ControlKind::Panel:
    case ControlKind::Label:
    case ControlKind::Swatch:
        return kSystemButtonText;
    case ControlKind::TextBox:
    case ControlKind::PasswordBox:
        return kSystemWindowText;
    case ControlKind::Shape:
        return kBlack;
    default:
        return std::nullopt;
    }
}

} // namespace

// The name Code with index 3 gives "Code(3)", with index -1 just "Code".
QString ControlName(const ControlDesign& design) {
    return design.index < 0 ? design.name
                            : QStringLiteral("%1(%2)").arg(design.name).arg(design.index);
}

// Sorts a copy by tab number; equal numbers keep their table order. The pairs are then chained
// from the front, (first, second), (second, third), since each call places its second control
// right after its first.
void ControlSet::applyTabOrder() const {
    QList<std::pair<int, QWidget*>> places = m_tabPlaces;
    std::stable_sort(places.begin(), places.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (qsizetype i = 1; i < places.size(); ++i)
        QWidget::setTabOrder(places[i - 1].second, places[i].second);
}

// Among equal tab numbers min_element takes the earliest row, the same one applyTabOrder puts
// first. Null when no control has a tab place.
QWidget* ControlSet::firstInTabOrder() const {
    const auto first =
        std::min_element(m_tabPlaces.begin(), m_tabPlaces.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    return first == m_tabPlaces.end() ? nullptr : first->second;
}

void AddCaptionedBox(std::vector<ControlDesign>& table, int line, int captionWidth,
                     const QString& caption, const char* name, const QString& text,
                     QLineEdit*& into) {
    const int top = 120 + 360 * line;
    table.push_back(
        {.kind = ControlKind::Label, .rect = {120, top + 30, captionWidth, 225}, .text = caption});
    // The box starts 60 after the caption ends: a caption 900 wide ends at 1020 and its box begins
    // at 1080. The line number is also the tab place, so Tab goes down the lines.
    table.push_back({.name = QLatin1String(name),
                     .kind = ControlKind::TextBox,
                     .rect = {180 + captionWidth, top, 1800, 270},
                     .text = text,
                     .tab = line,
                     .into = Into(into)});
}

// The text colour is in Windows order, 0x00BBGGRR, so 0x0000C0 is a dark red.
void AddReasonLabel(std::vector<ControlDesign>& table, int top, int width, const char* name,
                    QLabel*& into) {
    table.push_back({.name = QLatin1String(name),
                     .kind = ControlKind::Label,
                     .rect = {120, top, width, 450},
                     .fore = 0x0000C0,
                     .flags = WrapText,
                     .into = Into(into)});
}

ControlSet BuildControls(QWidget* window, std::span<const ControlDesign> table) {
    ControlSet set;
    QList<std::pair<int, QWidget*>> byLayer;
    for (const ControlDesign& design : table) {
        QWidget* control = Create(design, window);
        control->setObjectName(ControlName(design));
        control->setGeometry(ToPixels(design.rect));
        // A colour given in the design goes before the default of its kind.
        if (const auto back = design.back ? design.back : DefaultBack(design.kind))
            SetBackColourValue(control, *back);
        if (const auto fore = design.fore ? design.fore : DefaultFore(design.kind))
            SetForeColourValue(control, *fore);
        if (design.font.points > 0)
            control->setFont(JapaneseFont(design.font.face, design.font.points, design.font.bold,
                                          design.font.italic));
        // A control without a tab place can take the focus neither by Tab nor by a click.
        if (design.tab >= 0)
            set.m_tabPlaces.append({design.tab, control});
        else
            control->setFocusPolicy(Qt::NoFocus);
        // A child hidden explicitly stays hidden when its window is shown, until something shows
        // it.
        if (design.flags & Hidden)
            control->hide();
        if (design.into)
            design.into(control);
        byLayer.append({Layer(design.kind), control});
    }
    // Each raise() puts a control above all its siblings, so raising from the lowest layer up
    // leaves the highest in front. The sort is stable: within a layer, a later row lies over an
    // earlier one.
    std::stable_sort(byLayer.begin(), byLayer.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [layer, control] : byLayer)
        control->raise();
    return set;
}

} // namespace tickwin::common
