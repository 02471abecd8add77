// The rise and fall and the chart window on a real display server (Xvfb with openbox; weston with
// XWayland): the list's change in the board's red with its mark on screen, the chart opened from
// the row menu in a window of its own titled after the code, one a code, above other windows as
// the list is, following each read, reading the pointer, and saved as PNG from its menu.
#include "chart/chart_window.h"
#include "common/clock.h"
#include "common/message_box.h"
#include "common/platform_choice.h"
#include "common/rise_fall_colours.h"
#include "common/settings.h"
#include "common/stock_code.h"
#include "list_rows.h"
#include "market/calendar.h"
#include "monitor/list_settings.h"
#include "monitor/sub_form.h"
#include "private_runtime.h"
#include "quotes/run_inputs.h"
#include "temp_settings.h"
#include "top_level.h"
#include "x11_session.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>

using namespace tickwin;
using namespace tickwin::testing;

namespace {

const common::CodeTexts kCodeTexts{QStringLiteral("1301"), {}, {}, {}, {}, {}, {}, {}};
const QDate kDay(2027, 1, 4);

QDateTime JapanAt(int hour, int minute) {
    return QDateTime(kDay, QTime(hour, minute), market::JapanZone());
}

// The first start's colours, the board's rise and fall, on top.
monitor::ListSettings Settings() {
    monitor::ListSettings settings;
    settings.colours.back = QColor(0x80, 0x80, 0xFF);
    settings.colours.nameBack = QColor(0xFD, 0xF4, 0x55);
    settings.colours.dataBack = QColor(0xDE, 0xB5, 0x87);
    settings.colours.text = Qt::black;
    settings.riseFall = common::RiseFallMode::RiseRed;
    settings.topmost = true;
    settings.top = 600;
    settings.left = 600;
    return settings;
}

void Read(monitor::SubForm& form, int hour, int minute, int price) {
    common::SetClock(JapanAt(hour, minute));
    form.showQuoteRow({common::StockCode::FromText(u"1301"), QStringLiteral(u"極洋"),
                       QStringLiteral(u"現在値 %1 (%2:%3)").arg(price).arg(hour).arg(minute),
                       QStringLiteral(u"前日比+%1 (+0.50%)").arg(price - 3000),
                       QStringLiteral("1,000")},
                      1);
}

// Whether the screen shows a pixel of the kind inside the widget. XWayland gives back no
// pixels of its windows (black, whatever they show): there the widget's own painting is read.
bool OnXWayland() {
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
}

template <typename Kind> bool Shows(const QWidget* widget, Kind kind) {
    const bool xwayland = OnXWayland();
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    const QImage shot =
        xwayland ? const_cast<QWidget*>(widget)->grab().toImage()
                 : QGuiApplication::primaryScreen()
                       ->grabWindow(0, origin.x(), origin.y(), widget->width(), widget->height())
                       .toImage();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (kind(shot.pixelColor(x, y)))
                return true;
    return false;
}

bool Reddish(const QColor& colour) {
    return colour.red() > 120 && colour.red() > colour.green() + 80 &&
           colour.red() > colour.blue() + 80;
}

void OpenChart(monitor::SubForm& form) {
    QLabel* label = RowLabel(form, "MeigaraName", 1);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            label->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(label, &event);
    auto* menu = qobject_cast<QMenu*>(WaitForVisibleTopLevel(QStringLiteral("RowMenu"), 20000));
    QVERIFY(menu);
    QAction* chart = nullptr;
    for (QAction* action : menu->actions())
        if (action->objectName() == QLatin1String("ChartAction"))
            chart = action;
    QVERIFY(chart);
    QCOMPARE(chart->text(), QStringLiteral(u"チャート…"));
    chart->trigger();
    menu->close();
}

int ChartWindows() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += widget->objectName() == QLatin1String("ChartWindow") && widget->isVisible();
    return count;
}

} // namespace

class DesktopChartTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void riseAndFallOnScreen();

private:
    std::unique_ptr<TempSettings> m_settings;
    std::unique_ptr<QTemporaryDir> m_data;
};

void DesktopChartTest::initTestCase() {
    UsePrivateRuntimeFolder();
    common::InstallMessageBoxHandler();
    m_data = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_data->path()));
    m_settings = std::make_unique<TempSettings>();
    m_settings->setBytes(kFirstStartFile);
}

void DesktopChartTest::cleanupTestCase() {
    common::ReleaseClock();
    m_settings.reset();
    qunsetenv("XDG_DATA_HOME");
}

void DesktopChartTest::riseAndFallOnScreen() {
    monitor::SubForm form(common::GetWindowsFolder(), common::ProgramClock(),
                          quotes::RunCodesOf(kCodeTexts), Settings());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Read(form, 9, 0, 3010);
    Read(form, 10, 0, 3050);

    // The list: the change marked and in the board's red, shaded to stand out from the tan.
    const QLabel* change = RowLabel(form, "MeigaraZenGaku", 1);
    QCOMPARE(change->text(), QStringLiteral(u"▲+50 (+0.50%)"));
    QVERIFY2(WaitUntil([&] { return Shows(change, Reddish); }, 20000),
             "the change is not red on screen");

    // The chart: a window of its own, titled after the code, above other windows as the list is.
    OpenChart(form);
    auto* chart = qobject_cast<chart::ChartWindow*>(
        WaitForVisibleTopLevel(QStringLiteral("ChartWindow"), 20000));
    QVERIFY(chart);
    QVERIFY(QTest::qWaitForWindowExposed(chart));
    QCOMPARE(chart->windowTitle(), QStringLiteral(u"チャート 1301 極洋"));
    // Beside the list, wholly on the screen.
    QVERIFY(WaitUntil(
        [&] {
            return chart->screen()->geometry().contains(chart->frameGeometry()) &&
                   !chart->frameGeometry().intersects(form.frameGeometry());
        },
        20000));
    QVERIFY(
        WaitUntil([&] { return Title(chart->winId()) == QStringLiteral(u"チャート 1301 極洋"); }));
    QVERIFY(chart->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Only openbox is asked: what weston's window manager does with the request is its own affair.
    QVERIFY(OnXWayland() || WaitUntil([&] {
                return PropertyList(chart->winId(), QStringLiteral("_NET_WM_STATE"))
                    .contains(QStringLiteral("_NET_WM_STATE_ABOVE"));
            }));
    // The line, risen above the previous close, in red on screen.
    QVERIFY2(WaitUntil([&] { return Shows(chart, Reddish); }, 20000), "no red line on screen");

    // One a code: the menu again raises the same window.
    OpenChart(form);
    QCOMPARE(ChartWindows(), 1);

    // It follows the reads.
    Read(form, 13, 0, 3080);
    QCOMPARE(chart->series().reads.size(), size_t(3));
    QCOMPARE(chart->series().previousClose->toString(), QStringLiteral("3000"));

    // The pointer over 10:00 reads the time.
    const QPointF at(
        *chart::TimeX(chart->series().sessions, chart->layout().day.plot, QTime(10, 0)),
        chart->layout().day.plot.center().y());
    // The real pointer on openbox; XWayland takes no warp of it, so there the move is Qt's event.
    if (OnXWayland()) {
        QMouseEvent move(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, {}, {});
        QApplication::sendEvent(chart, &move);
    } else {
        const QPoint global = chart->mapToGlobal(at.toPoint());
        RunTool(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                 QString::number(global.y())});
    }
    QVERIFY(WaitUntil([&] { return chart->pointerText().startsWith(QStringLiteral("10:00  ")); },
                      20000));

    // Resized, the plots fill it and the ticks follow.
    chart->resize(900, 600);
    QVERIFY(WaitUntil([&] { return chart->layout().day.plot.right() > 800; }, 20000));

    // Saved from its context menu through the file dialog.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(40, 40),
                            chart->mapToGlobal(QPoint(40, 40)));
    QApplication::sendEvent(chart, &event);
    auto* menu = qobject_cast<QMenu*>(WaitForVisibleTopLevel(QStringLiteral("ChartMenu"), 20000));
    QVERIFY(menu);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral(u"PNG で保存…"));
    menu->actions().first()->trigger();
    menu->close();
    auto* dialog = qobject_cast<QFileDialog*>(
        WaitForVisibleTopLevel(QStringLiteral("SaveChartDialog"), 20000));
    QVERIFY(dialog);
    QVERIFY(!dialog->isModal());
    const QString path = m_data->filePath(QStringLiteral("chart-1301.png"));
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();
    QVERIFY(QFile::exists(path));
    const QImage saved(path);
    QCOMPARE(saved.size(), chart->size() * chart->devicePixelRatio());
    chart->close();
}

int main(int argc, char** argv) {
    common::ApplyPlatformChoice(); // as the program's own main() does
    QApplication app(argc, argv);
    DesktopChartTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop_chart.moc"
