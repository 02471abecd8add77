#pragma once
// A window's controls declared as a table in twips, and the one builder that creates and places
// them, so every window is laid out by the same code. The builder hands each control it made to
// its row's slot, a typed pointer of the window's own: no window looks a control up by name (the
// names stay, for tests and accessibility).

#include "common/fonts.h"
#include "common/twips.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class QLabel;
class QLineEdit;

namespace tickwin::common {

enum class ControlKind {
    Band,   // rounded rectangle filled with its colour, thin border
    Panel,  // label without text: coloured background, inset border
    Label,  // transparent background
    Swatch, // opaque label with a single-line border
    TextBox,
    PasswordBox, // a text box that shows every character as "*"
    CheckBox,
    Button,
    Cell,  // opaque label whose text stands in the middle of its height, as in a list of values
    Shape, // rectangle filled with its background colour, outlined in its text colour
};

enum ControlFlag : unsigned {
    NoFlags = 0,
    CentredText = 1, // the caption is centred across the control
    BoxAtRight = 2,  // check boxes: the box sits at the control's right edge
    RightText = 4,   // the caption stands at the control's right edge
    // Cells: a single-line border, the text starting at it (a framed label would indent it by
    // half an "x", which the narrow caption cells do not have to spare).
    Boxed = 8,
    Hidden = 16,   // created hidden
    WrapText = 32, // labels: the text wraps at the control's width
};

struct FontDesign {
    FontFace face = FontFace::Default;
    qreal points = 0; // 0: the window's default font
    bool bold = false;
    bool italic = false;
};

// The blue bands' captions and the input captions of the main window and the settings dialog.
inline constexpr FontDesign kHeadingFont{FontFace::MsMincho, 9};

struct ControlDesign {
    QString name{};
    int index = -1; // control arrays: the index shown as "name(index)"
    ControlKind kind = ControlKind::Label;
    TwipsRect rect{};
    QString text{};
    std::optional<quint32> back{}; // Windows colour values 0x00BBGGRR or 0x80000000 + n
    std::optional<quint32> fore{};
    FontDesign font{};
    int tab = -1;  // place in the tab order; -1 takes no focus by Tab
    int check = 0; // check boxes: 0, 1 or 2 (grey)
    unsigned flags = NoFlags;
    std::function<void(QWidget*)> into{}; // the window's typed pointer for it (Into)
};

// The slot of a table row: the builder stores the control it made in member, as a T. A slot of
// another type than the row's kind makes is a mistake in the table, stopped at the build.
template <class T> std::function<void(QWidget*)> Into(T*& member) {
    return [&member](QWidget* control) {
        member = dynamic_cast<T*>(control);
        if (member == nullptr)
            qFatal("control %s is built into a slot of another type",
                   qPrintable(control->objectName()));
    };
}

// A dialog's line `line` (from 0, 360 twips apart from a top margin of 120): its caption,
// captionWidth wide from the left margin, and the text box after it, 1800 wide.
void AddCaptionedBox(std::vector<ControlDesign>& table, int line, int captionWidth,
                     const QString& caption, const char* name, const QString& text,
                     QLineEdit*& into);

// A dialog's reason line at top, from the left margin, width wide: why its OK is off, in dark red,
// on up to two lines.
void AddReasonLabel(std::vector<ControlDesign>& table, int top, int width, const char* name,
                    QLabel*& into);

// The design name of a control: "Main_ID_txt", "MeigaraCode_txt(2)".
QString ControlName(const ControlDesign& design);

// The tab order of the controls of one window.
class ControlSet {
public:
    // Chains the controls by their tab places, so Tab from the last goes back to the first.
    void applyTabOrder() const;
    // The control at the first tab place.
    QWidget* firstInTabOrder() const;

private:
    friend ControlSet BuildControls(QWidget* window, std::span<const ControlDesign> table);
    QList<std::pair<int, QWidget*>> m_tabPlaces;
};

// Creates every control of the table as a child of the window, names, places, colours and stacks
// it: bands lowest, then panels, then labels, then the controls that take input.
ControlSet BuildControls(QWidget* window, std::span<const ControlDesign> table);

} // namespace tickwin::common
