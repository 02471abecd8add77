#include "windows/code_key_filter.h"

#include "common/stock_code.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace tickwin::windows {

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The character a box takes at `index` of its text, upper-cased; a null character when refused.
QChar TakenAt(QChar c, qsizetype index) {
    if (IsDigit(c))
        return c;
    if (common::LetterPlace(index) && common::IsCodeLetter(c))
        return c.toUpper();
    return {};
}

int InsertionPoint(const QObject* watched) {
    const auto* box = qobject_cast<const QLineEdit*>(watched);
    if (!box)
        return 0;
    return box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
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

std::optional<QString> TextTypedByKey(int key, Qt::KeyboardModifiers modifiers, const QString& text,
                                      int position) {
    const QString typed = TypedText(key, modifiers, text);
    if (typed == u"\b")
        return typed;
    QString taken;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = TakenAt(typed[i], position + i);
        if (c.isNull())
            return std::nullopt;
        taken += c;
    }
    return taken;
}

QString CodeCommitText(const QString& commit, int position) {
    QString kept;
    for (QChar c : commit) {
        const QChar taken = TakenAt(c, position + kept.size());
        if (!taken.isNull())
            kept += taken;
    }
    return kept;
}

bool CodeKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const std::optional<QString> typed =
            TextTypedByKey(key->key(), key->modifiers(), key->text(), InsertionPoint(watched));
        if (!typed)
            return true;
        auto* box = qobject_cast<QLineEdit*>(watched);
        // Backspace goes to the box as a key, whatever text came with it: the box deletes.
        if (box == nullptr || typed->isEmpty() || *typed == u"\b" || *typed == key->text())
            return false;
        // A lower-case letter goes in upper-cased, as the box would have typed it.
        box->insert(*typed);
        return true;
    }
    if (event->type() == QEvent::InputMethod) {
        auto* input = static_cast<QInputMethodEvent*>(event);
        const QString kept = CodeCommitText(input->commitString(),
                                            InsertionPoint(watched) + input->replacementStart());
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
