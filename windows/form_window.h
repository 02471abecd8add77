#pragma once
// A window of the program built from its control table: caption, frame, fixed place and size in
// twips, background colour under the shared background picture, icon.

#include "common/control_table.h"

#include <QWidget>

namespace tickwin::windows {

// The control tables' words, as every window of this folder writes its table.
using common::BoxAtRight;
using common::CentredText;
using common::ControlDesign;
using common::ControlKind;
using common::FontDesign;
using common::Into;
using common::kHeadingFont;

enum class WindowFrame {
    Titled, // small title bar, no control box, a taskbar button
    Tool,   // tool window: small title bar, no control box, no taskbar button
};

struct WindowDesign {
    QString name;
    QString caption;
    common::TwipsRect client; // the client area's place on the screen and its size
    quint32 back = 0;         // Windows colour value
    WindowFrame frame = WindowFrame::Tool;
    bool topmost = false; // above all other windows from its creation on
};

class FormWindow : public QWidget {
    Q_OBJECT
public:
    explicit FormWindow(const WindowDesign& window);

protected:
    // Builds the window's controls from its table, whose slots fill the window's typed members;
    // gives the tab order.
    common::ControlSet build(std::span<const ControlDesign> controls);
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_back;
};

} // namespace tickwin::windows
