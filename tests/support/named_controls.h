#pragma once
// Controls found by their design names, as a test types into a window and clicks it: the windows
// hand out no widgets of their own.

#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace tickwin::testing {

// A control by its design name; a missing one ends the test program with the name.
template <class T = QWidget> T* Child(const QWidget* window, const QString& name) {
    T* child = window->findChild<T*>(name);
    if (child == nullptr)
        qFatal("no control %s in %s", qPrintable(name), qPrintable(window->objectName()));
    return child;
}

// MeigaraCode_txt(n) of the main window.
inline QLineEdit* CodeBox(const QWidget* mainForm, int n) {
    return Child<QLineEdit>(mainForm, QStringLiteral("MeigaraCode_txt(%1)").arg(n));
}

} // namespace tickwin::testing
