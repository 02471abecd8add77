/*
 * Passes each message to the one installed handler, or prints it to standard error as UTF-8 while
 * none is set or the handler is empty.
 */
#include "common/messages.h"

#include <cstdio>

namespace tickwin::common {

namespace {
MessageHandler& Handler() {
    static MessageHandler handler;
    return handler;
}
} // namespace

void ShowMessage(const QString& text, MessageIcon icon) {
    if (Handler()) {
        Handler()(text, icon);
        return;
    }
    std::fprintf(stderr, "tickwin: %s\n", text.toUtf8().constData());
}

void SetMessageHandler(MessageHandler handler) {
    Handler() = std::move(handler);
}

} // namespace tickwin::common
