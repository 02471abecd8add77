#include "common/message_box.h"

#include "common/messages.h"

#include <QMessageBox>
#include <QTimer>

namespace tickwin::common {

namespace {
std::function<void(QMessageBox&)>& TestHook() {
    static std::function<void(QMessageBox&)> hook;
    return hook;
}
} // namespace

void InstallMessageBoxHandler() {
    SetMessageHandler([](const QString& text, MessageIcon icon) {
        QMessageBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                        QStringLiteral("tickwin"), text, QMessageBox::Ok);
        if (TestHook())
            QTimer::singleShot(0, &box, [&box] { TestHook()(box); });
        box.exec();
    });
}

void SetMessageBoxTestHook(std::function<void(QMessageBox&)> hook) {
    TestHook() = std::move(hook);
}

} // namespace tickwin::common
