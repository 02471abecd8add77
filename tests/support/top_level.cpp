/*
 * Finds windows by walking Qt's list of top-level widgets; the waiting variant repeats the visible
 * lookup while events are processed.
 */
#include "top_level.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace tickwin::testing {

QWidget* TopLevel(const QString& objectName) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == objectName)
            return window;
    return nullptr;
}

QWidget* VisibleTopLevel(const QString& objectName) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == objectName && window->isVisible())
            return window;
    return nullptr;
}

QWidget* WaitForVisibleTopLevel(const QString& objectName, int timeoutMs) {
    QWidget* found = nullptr;
    // The predicate stores its latest find in found, so the window that ended the wait is returned
    // without another lookup.
    return QTest::qWaitFor([&] { return (found = VisibleTopLevel(objectName)) != nullptr; },
                           timeoutMs)
               ? found
               : nullptr;
}

} // namespace tickwin::testing
