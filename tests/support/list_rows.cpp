/*
 * Finds the list window among the top-level widgets and reads its labels by object name, afresh on
 * each call, so a test can poll Row() before the window exists.
 */
#include "list_rows.h"

#include "monitor/sub_form.h"
#include "top_level.h"

#include <QLabel>

namespace tickwin::testing {

monitor::SubForm* ListWindow() {
    return qobject_cast<monitor::SubForm*>(TopLevel(QStringLiteral("SubForm")));
}

QLabel* RowLabel(const QWidget& form, const char* array, int n) {
    // Array "MeigaraName" with n = 3 looks for the object name "MeigaraName(3)".
    return form.findChild<QLabel*>(QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(n));
}

QString RowText(const char* array, int n) {
    const monitor::SubForm* form = ListWindow();
    const QLabel* label = form ? RowLabel(*form, array, n) : nullptr;
    return label ? label->text() : QString();
}

char* toString(const RowCaptions& row) {
    // QTest frees the returned text with delete[], which matches qstrdup().
    return qstrdup(QStringLiteral("{%1 | %2 | %3 | %4}")
                       .arg(row.name, row.price, row.change, row.volume)
                       .toUtf8()
                       .constData());
}

RowCaptions Row(int n) {
    return {RowText("MeigaraName", n), RowText("MeigaraGenGaku", n), RowText("MeigaraZenGaku", n),
            RowText("MeigaraDekidaka", n)};
}

} // namespace tickwin::testing
