#include "windows/code_key_filter.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace tickwin::windows {

namespace {

bool IsCodeCharacter(QChar c) {
    return c == u'\b' || (c >= u'0' && c <= u'9');
}

// What the key types; X11 gives Delete the text DEL, yet it types nothing.
QString TypedText(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete)
        return {};
    if (text.isEmpty() && (modifiers & Qt::ControlModifier) && key >= Qt::Key_At &&
        key <= Qt::Key_Underscore)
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
