#include "common/window_services.h"

#include "common/program_end.h"

#include <QWidget>

namespace tickwin::common {

void MakeTopmost(QWidget* window) {
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->show();
}
void ApplyTransparency(QWidget* window, qint16 percent) {
    window->setWindowOpacity(TransparencyAlpha(percent) / 255.0);
}
int TransparencyAlpha(qint16 percent) {
    const int p = qBound(0, int(percent), 100);
    return (p * 255 + 50) / 100;
}
qint32 PickColor(QWidget*, qint32) {
    return -1;
}
void RemoveCloseCommand(QWidget* window) {
    window->setWindowFlag(Qt::WindowCloseButtonHint, false);
}
bool ApplySingleInstanceGuard(QWidget* window) {
    if (!AnotherInstanceRunning())
        return false;
    window->close();
    return true;
}

} // namespace tickwin::common
