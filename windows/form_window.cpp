#include "windows/form_window.h"

#include "common/colours.h"
#include "common/frame_hints.h"
#include "resources/resources.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace tickwin::windows {

namespace {

const QPixmap& BackgroundPicture() {
    // Kept for the life of the process: a pixmap must not outlive the application object.
    static const QPixmap* picture = new QPixmap(resources::kBackground);
    return *picture;
}

Qt::WindowFlags Flags(const WindowDesign& window) {
    const Qt::WindowFlags kind = window.frame == WindowFrame::Tool ? Qt::Tool : Qt::Window;
    const Qt::WindowFlags onTop = window.topmost ? Qt::WindowStaysOnTopHint : Qt::WindowFlags();
    return kind | onTop | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

} // namespace

FormWindow::FormWindow(const WindowDesign& window)
    : QWidget(nullptr, Flags(window)), m_back(common::ColourFromValue(qint32(window.back))) {
    setObjectName(window.name);
    setWindowTitle(window.caption);
    setWindowIcon(QIcon(resources::kIcon));
    setFont(common::DefaultFont());
    // setGeometry places the client area, which is what the designed place means.
    const QRect client = common::ToPixels(window.client);
    setGeometry(client);
    setFixedSize(client.size());
    common::KeepFrameHints(this);
}

common::ControlSet FormWindow::build(std::span<const ControlDesign> controls) {
    return common::BuildControls(this, controls);
}

void FormWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_back);
    painter.drawPixmap(0, 0, BackgroundPicture());
}

} // namespace tickwin::windows
