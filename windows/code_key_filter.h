#pragma once
// The code boxes take typed digits, Backspace, and a code letter where it would stand 2nd or
// 4th; keys that type no character still work.

#include <QObject>
#include <QString>
#include <optional>

namespace tickwin::windows {

// What a key press types into a code box whose insertion point (the start of its selection) is
// `position`: nothing for a key that types no character (arrows, Delete, Tab), which goes on as
// it is; Backspace; the digits "0" to "9"; a code letter, upper-cased, where it would stand 2nd
// or 4th in the box's text. A key typing anything else is refused (no value). Keys that type a
// control character where the program was designed (Ctrl with a letter, Ctrl+Backspace, Enter,
// Escape) are refused whatever text this platform gives for them.
std::optional<QString> TextTypedByKey(int key, Qt::KeyboardModifiers modifiers, const QString& text,
                                      int position);

// What a code box keeps of an input method's commit inserted at `position`: its digits, and its
// code letters, upper-cased, that would stand 2nd or 4th.
QString CodeCommitText(const QString& commit, int position);

// The filter on the boxes' key presses and input method commits.
class CodeKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace tickwin::windows
