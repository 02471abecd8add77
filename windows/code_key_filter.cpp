#include "windows/code_key_filter.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace tickwin::windows {

namespace {

bool IsCodeCharacter(QChar c) {
    return c == u'\b' || (c >= u'0' && c <= u'9');
}

// What the key types where the program was designed, whatever text this platform gives: Ctrl
// with a letter or one of @ [ \ ] ^ _ types that control character (Ctrl+Alt is AltGr and types
// its text), Enter CR, Escape ESC, Backspace with Ctrl or Alt DEL or an undo; Backspace alone is
// the one control character a code box takes. Tab and Delete type nothing, though X11 gives
// Delete the text DEL.
QString TypedText(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return {};
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    case Qt::Key_Backspace:
        return modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier) ? QStringLiteral("\x7f")
                                                                     : QStringLiteral("\b");
    default:
        break;
    }
    const bool control = (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier);
    if (control && key >= Qt::Key_At && key <= Qt::Key_Underscore)
        return QString(QChar(key - Qt::Key_At));
    return text;
}

} // namespace

bool CodeKeyAccepted(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    const QString typed = TypedText(key, modifiers, text);
    return std::all_of(typed.begin(), typed.end(), IsCodeCharacter);
}

bool CodeKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        return !CodeKeyAccepted(key->key(), key->modifiers(), key->text());
    }
    if (event->type() == QEvent::InputMethod) {
        auto* input = static_cast<QInputMethodEvent*>(event);
        QString kept = input->commitString();
        kept.removeIf([](QChar c) { return !IsCodeCharacter(c) || c == u'\b'; });
        if (kept == input->commitString())
            return false;
        QInputMethodEvent filtered(input->preeditString(), input->attributes());
        filtered.setCommitString(kept, input->replacementStart(), input->replacementLength());
        QCoreApplication::sendEvent(watched, &filtered);
        return true;
    }
    return false;
}

} // namespace tickwin::windows
