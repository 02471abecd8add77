// Row features plugged into the rows of a window: tooltip sections in their order, menu entries
// in theirs, on every label of the row asked about; offscreen, with real labels.
#include "common/code_boxes.h"
#include "common/settings.h"
#include "monitor/row_interaction.h"
#include "private_runtime.h"
#include "quotes/run_inputs.h"
#include "temp_settings.h"
#include "top_level.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <memory>

using namespace tickwin;
using common::operator""_code;
using monitor::MenuEntry;
using monitor::RowContext;
using monitor::RowFeatures;
using monitor::RowInteraction;
using monitor::TipSection;
using testing::VisibleTopLevel;

namespace {

using Rows = std::array<std::vector<QLabel*>, common::kCodeBoxes>;

const common::CodeTexts kCodes{"4755", "7203", {}, {}, {}, {}, {}, {}};

// Row 1 and row 2, each with two labels.
struct Window {
    QWidget widget;
    Rows rows;
    Window() {
        for (int n : {1, 2})
            for (const char* name : {"Name", "Price"}) {
                auto* label = new QLabel(&widget);
                label->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(n));
                rows[size_t(n - 1)].push_back(label);
            }
        widget.show();
    }
    QLabel* label(const char* name) const { return widget.findChild<QLabel*>(QLatin1String(name)); }
};

QString Hover(const QLabel* label) {
    if (QWidget* tip = VisibleTopLevel(QStringLiteral("RowTip")))
        tip->hide();
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(const_cast<QLabel*>(label), &event);
    QWidget* tip = VisibleTopLevel(QStringLiteral("RowTip"));
    return tip ? tip->findChild<QLabel*>(QStringLiteral("RowTipText"))->text() : QString();
}

// The captions of the menu a right click on the label opens; "no menu" when none opens.
QStringList MenuOf(const QLabel* label) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            label->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(const_cast<QLabel*>(label), &event);
    auto* menu = qobject_cast<QMenu*>(VisibleTopLevel(QStringLiteral("RowMenu")));
    if (!menu)
        return {QStringLiteral("no menu")};
    QStringList captions;
    for (const QAction* action : menu->actions())
        captions << action->text() + (action->isCheckable() && action->isChecked() ? "*" : "");
    menu->close();
    QTest::qWait(0); // the closed menu deletes itself
    return captions;
}

} // namespace

class TestRowInteraction : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testing::UsePrivateRuntimeFolder(); }
    void init() { m_settings = std::make_unique<testing::TempSettings>(); }
    void cleanup() { m_settings.reset(); }
    void tipText_data();
    void tipText();
    void pluggedFeatures_data();
    void pluggedFeatures();

private:
    std::unique_ptr<testing::TempSettings> m_settings;
};

void TestRowInteraction::tipText_data() {
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<QString>("text");
    QTest::newRow("sections in their order, one a line or more")
        << QStringList{"a", "b\nc", "d"} << "a\nb\nc\nd";
    QTest::newRow("an empty section leaves no blank line") << QStringList{"a", "", "d"} << "a\nd";
    QTest::newRow("no section has anything: no tip") << QStringList{"", ""} << "";
}

// Catches a join that keeps empty sections (a blank line in the tip) or reorders them.
void TestRowInteraction::tipText() {
    QFETCH(QStringList, sections);
    QFETCH(QString, text);
    std::vector<TipSection> list;
    for (const QString& lines : sections)
        list.push_back([lines](const RowContext&) { return lines; });
    const monitor::WatchedRow none;
    QCOMPARE(monitor::RowTipText(list, {1, "4755"_code, none, nullptr}), text);
}

void TestRowInteraction::pluggedFeatures_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QStringList>("menu");
    QTest::newRow("row 1, first label")
        << "Name(1)"
        << "row 1 4755\nonly row 1" << QStringList{"first 4755", "second*"};
    QTest::newRow("row 1, second label")
        << "Price(1)"
        << "row 1 4755\nonly row 1" << QStringList{"first 4755", "second*"};
    QTest::newRow("row 2: a section and an entry with nothing for it")
        << "Price(2)"
        << "row 2 7203" << QStringList{"first 7203"};
}

// Each plugged section and entry is asked about the row of the label under the mouse, in the
// order listed, and the tip goes once the menu opens. Catches a label tied to the wrong row
// (n - 1), a list walked backwards, an entry's check item lost, or the tip left under the menu.
void TestRowInteraction::pluggedFeatures() {
    QFETCH(QString, label);
    QFETCH(QString, tip);
    QFETCH(QStringList, menu);
    Window window;
    RowFeatures features;
    features.tipSections = {
        [](const RowContext& row) {
            return QStringLiteral("row %1 %2").arg(row.n).arg(common::CodeText(row.code));
        },
        [](const RowContext& row) { return row.n == 1 ? QStringLiteral("only row 1") : QString(); },
    };
    features.menuEntries = {
        [](QMenu& m, const RowContext& row) {
            m.addAction(QStringLiteral("first ") + common::CodeText(row.code));
        },
        [](QMenu& m, const RowContext& row) {
            if (row.n != 1)
                return;
            QAction* check = m.addAction(QStringLiteral("second"));
            check->setCheckable(true);
            check->setChecked(true);
        },
    };
    new RowInteraction(&window.widget, m_settings->folder(), tickwin::quotes::RunCodesOf(kCodes),
                       window.rows, features);

    QCOMPARE(Hover(window.label(qPrintable(label))), tip);
    QVERIFY(VisibleTopLevel(QStringLiteral("RowTip")));
    QCOMPARE(MenuOf(window.label(qPrintable(label))), menu);
    QVERIFY(!VisibleTopLevel(QStringLiteral("RowTip")));
}

QTEST_MAIN(TestRowInteraction)
#include "tst_row_interaction.moc"
