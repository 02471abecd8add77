/*
 * Looks a button up by object name in the current list window and clicks it through QTest.
 */
#include "list_buttons.h"

#include "list_rows.h"
#include "monitor/sub_form.h"

#include <QPushButton>
#include <QTest>

namespace tickwin::testing {

void ClickListButton(const char* objectName) {
    monitor::SubForm* form = ListWindow();
    if (!form)
        return;
    auto* button = form->findChild<QPushButton*>(QLatin1String(objectName));
    // A failure returns from this function only, so the caller carries on.
    QVERIFY2(button, objectName);
    QTest::mouseClick(button, Qt::LeftButton);
}

void ClickBack() {
    ClickListButton("Main_Back");
}

void ClickExit() {
    ClickListButton("exe_End");
}

} // namespace tickwin::testing
