#pragma once
// Every message the program shows goes through here: OK only, titled with the program's name.

#include <QString>
#include <functional>

namespace tickwin::common {

enum class MessageIcon { None, Warning };

// Shows a modal message and returns once it is closed.
void ShowMessage(const QString& text, MessageIcon icon = MessageIcon::None);

// The GUI installs a message-box handler; the command-line companion prints to standard error.
using MessageHandler = std::function<void(const QString& text, MessageIcon icon)>;
void SetMessageHandler(MessageHandler handler);

} // namespace tickwin::common
