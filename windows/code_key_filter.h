#pragma once
// The code boxes take typed digits and Backspace only; keys that type no character still work.

#include <QObject>
#include <QString>

namespace tickwin::windows {

// True when a key press may reach a code box: it types no character (arrows, Delete, Tab), or
// every character it types is Backspace or a digit "0" to "9". Keys that type a control
// character where the program was designed (Ctrl with a letter, Ctrl+Backspace, Enter, Escape)
// are held back whatever text this platform gives for them.
bool CodeKeyAccepted(int key, Qt::KeyboardModifiers modifiers, const QString& text);

// The filter on the boxes' key presses and input method commits.
class CodeKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace tickwin::windows
