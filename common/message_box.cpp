/*
 * Shows each message handed over by the message layer in a modal box and blocks in exec() until it
 * is closed. The hook for tests is one function-local object, shared by the setter and the box.
 */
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

void ShowMessageBox(const QString& text, MessageIcon icon) {
    QMessageBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    QStringLiteral("tickwin"), text, QMessageBox::Ok);
    if (TestHook()) {
        // The timer fires inside exec(), once the box is shown and modal.
        QTimer::singleShot(0, &box, [&box] {
            // Looked up again, as the hook may have been removed since the timer was started.
            if (TestHook())
                TestHook()(box);
        });
    }
    box.exec();
}

} // namespace

void InstallMessageBoxHandler() {
    SetMessageHandler(ShowMessageBox);
}

void SetMessageBoxTestHook(std::function<void(QMessageBox&)> hook) {
    TestHook() = std::move(hook);
}

} // namespace tickwin::common
