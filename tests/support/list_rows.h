#pragma once
// The quote list window and its rows as a test reads them: a row's labels by their design array
// names ("MeigaraName", "MeigaraGenGaku", "MeigaraZenGaku", "MeigaraDekidaka") and index.

#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

namespace tickwin::monitor {
class SubForm;
}

namespace tickwin::testing {

// The quote list window, shown or hidden; null when there is none.
monitor::SubForm* ListWindow();

// Label array(n) of a list window, or null.
QLabel* RowLabel(const QWidget& form, const char* array, int n);

// The text of label array(n) of the list window; empty when there is no window or label.
QString RowText(const char* array, int n);

// The four captions of a row, in the order the row shows them.
struct RowCaptions {
    QString name;
    QString price;
    QString change;
    QString volume;
    QStringList texts() const { return {name, price, change, volume}; }
    friend bool operator==(const RowCaptions&, const RowCaptions&) = default;
};

// Shown by QCOMPARE when rows differ.
char* toString(const RowCaptions& row);

// Row n of the list window (empty texts when there is no window).
RowCaptions Row(int n);

} // namespace tickwin::testing
