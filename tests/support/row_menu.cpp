/*
 * Delivers a synthetic context-menu event to a row's label, then finds the resulting menu among
 * the visible top-level windows, from which an entry can be picked by name or caption.
 */
#include "row_menu.h"

#include "top_level.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>

namespace tickwin::testing {

QMenu* OpenRowMenu(const QWidget& listWindow, const QString& labelName) {
    auto* label = listWindow.findChild<QLabel*>(labelName);
    if (!label)
        return nullptr;
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            label->mapToGlobal(QPoint(2, 2)));
    // sendEvent returns after the handler has run, so the menu must open without blocking to be
    // found next.
    QApplication::sendEvent(label, &event);
    return qobject_cast<QMenu*>(VisibleTopLevel(QStringLiteral("RowMenu")));
}

bool ChooseRowMenuEntry(const QWidget& listWindow, const QString& labelName, const QString& entry) {
    QMenu* menu = OpenRowMenu(listWindow, labelName);
    if (!menu)
        return false;
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->objectName() == entry || action->text() == entry)
            chosen = action;
    }
    if (chosen)
        chosen->trigger();
    // Closed even without a match, so that no popup stays open for later steps.
    menu->close();
    return chosen != nullptr;
}

} // namespace tickwin::testing
