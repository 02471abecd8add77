#pragma once
// A window's controls declared as a table in twips, and the one builder that creates and places
// them, so every window is laid out by the same code.

#include "common/fonts.h"
#include "common/twips.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <span>

class QWidget;

namespace tickwin::windows {

enum class ControlKind {
    Band,   // rounded rectangle filled with its colour, thin border
    Panel,  // label without text: coloured background, inset border
    Label,  // transparent background
    Swatch, // opaque label with a single-line border
    TextBox,
    PasswordBox, // a text box that shows every character as "*"
    CheckBox,
    Button,
};

enum ControlFlag : unsigned {
    NoFlags = 0,
    CentredText = 1, // the caption is centred across the control
    BoxAtRight = 2,  // check boxes: the box sits at the control's right edge
};

struct FontDesign {
    common::FontFace face = common::FontFace::Default;
    qreal points = 0; // 0: the window's default font
    bool bold = false;
    bool italic = false;
};

// The blue bands' captions and the input captions of the main window and the settings dialog.
inline constexpr FontDesign kHeadingFont{common::FontFace::MsMincho, 9};

struct ControlDesign {
    QString name{};
    int index = -1; // control arrays: the index shown as "name(index)"
    ControlKind kind = ControlKind::Label;
    common::TwipsRect rect{};
    QString text{};
    std::optional<quint32> back{}; // Windows colour values 0x00BBGGRR or 0x80000000 + n
    std::optional<quint32> fore{};
    FontDesign font{};
    int tab = -1;  // place in the tab order; -1 takes no focus by Tab
    int check = 0; // check boxes: 0, 1 or 2 (grey)
    unsigned flags = NoFlags;
};

// The design name of a control: "Main_ID_txt", "MeigaraCode_txt(2)".
QString ControlName(const ControlDesign& design);

// The controls of one window by design name.
class ControlSet {
public:
    QWidget* find(const QString& name) const { return m_byName.value(name); }
    template <class T> T* get(const QString& name) const { return static_cast<T*>(find(name)); }
    // Chains the controls by their tab places, so Tab from the last goes back to the first.
    void applyTabOrder() const;
    // The control at the first tab place.
    QWidget* firstInTabOrder() const;

private:
    friend ControlSet BuildControls(QWidget* window, std::span<const ControlDesign> table);
    QHash<QString, QWidget*> m_byName;
    QList<std::pair<int, QWidget*>> m_tabPlaces;
};

// Creates every control of the table as a child of the window, names, places, colours and stacks
// it: bands lowest, then panels, then labels, then the controls that take input.
ControlSet BuildControls(QWidget* window, std::span<const ControlDesign> table);

} // namespace tickwin::windows
