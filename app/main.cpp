#include "common/window_services.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("tickwin"));
    if (tickwin::common::ApplySingleInstanceGuard(&w))
        return 0;
    w.show();
    return app.exec();
}
