#pragma once
// A window of the program built from its control table: caption, frame, fixed place and size in
// twips, background colour under the shared background picture, icon.

#include "windows/control_table.h"

#include <QWidget>

namespace tickwin::windows {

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
    FormWindow(const WindowDesign& window, std::span<const ControlDesign> controls);

    const ControlSet& controls() const { return m_controls; }
    template <class T = QWidget> T* control(const QString& name) const {
        return m_controls.get<T>(name);
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_back;
    ControlSet m_controls;
};

} // namespace tickwin::windows
