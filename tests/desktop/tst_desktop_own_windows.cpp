// A window of its own on a real X server with openbox (tests/desktop/on-xvfb), opened as a user
// opens it: 保有一覧 chosen from a row's menu with the real mouse, over the row's tooltip. The
// tooltip goes when the menu opens; the window opens wholly on the screen beside the quote list,
// as the window manager frames it, with the whole table in it and no empty area around it;
// moved by the user, closed and opened again, it stands where it was left.
#include "common/message_box.h"
#include "common/own_window_place.h"
#include "common/place_beside.h"
#include "common/setting_keys.h"
#include "common/setting_writes.h"
#include "common/settings.h"
#include "holdings/holdings_window.h"
#include "monitor/sub_form.h"
#include "private_runtime.h"
#include "quotes/run_inputs.h"
#include "temp_settings.h"
#include "top_level.h"
#include "x11_session.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

using tickwin::common::operator""_code;
using namespace tickwin;
using namespace tickwin::testing;

namespace {

const QString kHoldingsTitle = QStringLiteral(u"保有一覧");

// The row's menu opened with the real mouse's right button over the label; null when none. A
// right click where the last one was would be a double click, so each goes on another label.
QMenu* RightClick(const QLabel* label) {
    const QPoint at = label->mapToGlobal(label->rect().center());
    MouseTo(at + QPoint(4, 0));
    MouseTo(at);
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("3")});
    return qobject_cast<QMenu*>(WaitForVisibleTopLevel(QStringLiteral("RowMenu"), 20000));
}

// 保有一覧… chosen from the row's menu with the real mouse; the window as X shows it, framed.
quint64 OpenHoldings(const QLabel* label) {
    QMenu* menu = RightClick(label);
    if (!menu)
        return 0;
    for (QAction* action : menu->actions())
        if (action->text() == holdings::kHoldingsMenuCaption)
            Click(menu->mapToGlobal(menu->actionGeometry(action).center()));
    const quint64 window = WaitForWindow(QApplication::applicationPid(), kHoldingsTitle);
    if (window == 0 || !WaitUntil([&] { return FrameExtents(window).size() == 4; }))
        return 0;
    return window;
}

} // namespace

class DesktopOwnWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void holdingsBesideTheList();
    void largerThanTheScreen();
};

void DesktopOwnWindowsTest::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    UsePrivateRuntimeFolder();
    common::InstallMessageBoxHandler();
}

void DesktopOwnWindowsTest::holdingsBesideTheList() {
    TempSettings settings;
    common::WriteSetting(common::keys::Holding, QStringLiteral("100 1500"), settings.folder(),
                         QStringLiteral("4755"));
    common::WriteSetting(common::keys::Holding, QStringLiteral("10 2000"), settings.folder(),
                         QStringLiteral("7203"));
    const common::CodeTexts codes{
        QStringLiteral("4755"), QStringLiteral("7203"), {}, {}, {}, {}, {}, {}};
    monitor::SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                          quotes::RunCodesOf(codes));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.showQuoteRow({"4755"_code, QStringLiteral(u"楽天グループ"),
                       QStringLiteral(u"現在値 1,526 (10:00)"),
                       QStringLiteral(u"前日比+6 (+0.39%)"), QStringLiteral("1,000")},
                      1);
    form.showQuoteRow({"7203"_code, QStringLiteral(u"トヨタ自動車"),
                       QStringLiteral(u"現在値 2,737 (10:00)"),
                       QStringLiteral(u"前日比-12 (-0.44%)"), QStringLiteral("2,000")},
                      2);
    const quint64 list = form.winId();
    QVERIFY(WaitUntil([&] { return FrameExtents(list).size() == 4; }));
    const QRect listWhole = WholeWindow(list);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    qInfo("list whole window %d,%d %dx%d", listWhole.x(), listWhole.y(), listWhole.width(),
          listWhole.height());

    // The tooltip of the row, then its menu: the tooltip goes.
    const auto* name = form.findChild<QLabel*>(QStringLiteral("MeigaraName(1)"));
    const QPoint at = name->mapToGlobal(name->rect().center());
    MouseTo(at - QPoint(3, 0));
    MouseTo(at);
    QWidget* tip = WaitForVisibleTopLevel(QStringLiteral("RowTip"), 20000);
    QVERIFY2(tip, "no tooltip on the row");
    QMenu* menu = RightClick(name);
    QVERIFY2(menu, "no row menu");
    // Hidden as the menu opens, long before the tip's own time is up.
    QVERIFY2(!tip->isVisible(), "the tooltip stays under the menu");
    QVERIFY(menu->isVisible());
    PressKey(QStringLiteral("Escape"));
    QVERIFY(WaitUntil([] { return !VisibleTopLevel(QStringLiteral("RowMenu")); }));

    // 保有一覧 beside the list, wholly on the screen, framed by the window manager.
    const quint64 holdings =
        OpenHoldings(form.findChild<QLabel*>(QStringLiteral("MeigaraGenGaku(1)")));
    QVERIFY2(holdings != 0, "保有一覧 did not open");
    const QPoint beside(listWhole.right() + 1 + common::kBesideGap, listWhole.top());
    QVERIFY(WaitUntil([&] { return WholeWindow(holdings).topLeft() == beside; }));
    const QRect whole = WholeWindow(holdings);
    const QList<int> frame = FrameExtents(holdings);
    qInfo("保有一覧 whole window %d,%d %dx%d (frame %d %d %d %d)", whole.x(), whole.y(),
          whole.width(), whole.height(), frame[0], frame[1], frame[2], frame[3]);
    QCOMPARE(whole.topLeft(), beside);
    QVERIFY2(screen.contains(whole), "保有一覧 is not wholly on the screen");
    QVERIFY(!whole.intersects(listWhole));

    // The whole table and nothing else: every column and row in view, no scroll bar, no empty
    // area right of or below the table.
    auto* window = qobject_cast<holdings::HoldingsWindow*>(VisibleTopLevel("HoldingsWindow"));
    QVERIFY(window);
    const auto* table = window->findChild<QTableView*>(QStringLiteral("HoldingsTable"));
    QCOMPARE(table->model()->rowCount(), 3); // two holdings and the total
    QVERIFY(!table->horizontalScrollBar()->isVisible());
    QVERIFY(!table->verticalScrollBar()->isVisible());
    const QWidget* viewport = table->viewport();
    QCOMPARE(table->horizontalHeader()->length(), viewport->width());
    QCOMPARE(table->verticalHeader()->length(), viewport->height());
    QCOMPARE(ClientArea(holdings).size(), window->size());

    // Moved by the user, closed with openbox's Alt+F4, opened again.
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QString::number(holdings),
                                        QStringLiteral("60"), QStringLiteral("500")});
    QVERIFY(WaitUntil([&] { return WholeWindow(holdings).topLeft() != whole.topLeft(); }));
    const QRect moved = WholeWindow(holdings);
    qInfo("保有一覧 moved to %d,%d", moved.x(), moved.y());
    QVERIFY(WaitUntil([&] { return window->pos() == moved.topLeft(); }));
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                        QString::number(holdings)});
    PressKey(QStringLiteral("alt+F4"));
    QVERIFY(WaitUntil(
        [&] { return VisibleWindow(QApplication::applicationPid(), kHoldingsTitle) == 0; }));
    const quint64 again =
        OpenHoldings(form.findChild<QLabel*>(QStringLiteral("MeigaraZenGaku(1)")));
    QVERIFY2(again != 0, "保有一覧 did not open again");
    QVERIFY(again != holdings); // a window made anew
    WaitUntil([&] { return WholeWindow(again).topLeft() == moved.topLeft(); });
    QCOMPARE(WholeWindow(again).topLeft(), moved.topLeft());
}

// A window whose content is larger than the screen, opened beside a window without a frame, so
// that the frame it gets is known only once openbox has framed it: its whole window is the
// screen, title bar and lower edge on it. Catches the frame of the window beside taken for its own.
void DesktopOwnWindowsTest::largerThanTheScreen() {
    QWidget bare(nullptr, Qt::Window | Qt::FramelessWindowHint);
    bare.setGeometry(100, 100, 200, 80);
    bare.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bare));
    QWidget big;
    big.setWindowTitle(QStringLiteral("big"));
    common::OwnWindowPlace place;
    place.show(&big, &bare, QSize(3000, 3000));
    const quint64 id = WaitForWindow(QApplication::applicationPid(), QStringLiteral("big"));
    QVERIFY(id != 0);
    QVERIFY(WaitUntil([&] { return FrameExtents(id).size() == 4; }));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    WaitUntil([&] { return WholeWindow(id) == screen; });
    QCOMPARE(WholeWindow(id), screen);
}

QTEST_MAIN(DesktopOwnWindowsTest)
#include "tst_desktop_own_windows.moc"
