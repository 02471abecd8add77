// The row tooltip of the quote list on a real X server with openbox: the real mouse resting on a
// row of the window while another window is active (as the list usually stands, topmost beside
// the user's work) brings up the tip with the sparkline, and the focus stays where it was.
#include "common/message_box.h"
#include "common/settings.h"
#include "monitor/sparkline_painter.h"
#include "monitor/sub_form.h"
#include "private_runtime.h"
#include "quotes/run_inputs.h"
#include "temp_settings.h"
#include "top_level.h"
#include "x11_session.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

using tickwin::common::operator""_code;
using namespace tickwin;
using namespace tickwin::testing;

namespace {

quint64 ActiveXWindow() {
    return RunTool(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")})
        .trimmed()
        .toULongLong();
}

} // namespace

class DesktopRowTipTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void hoverOverAnInactiveList();
};

void DesktopRowTipTest::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    UsePrivateRuntimeFolder();
    common::InstallMessageBoxHandler();
}

void DesktopRowTipTest::hoverOverAnInactiveList() {
    TempSettings settings;
    monitor::SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                          common::RunCodes{"4755"_code, {}, {}, {}, {}, {}, {}, {}});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (const char* price : {"809", "812", "806", "815", "811"})
        form.showQuoteRow({"4755"_code, QStringLiteral(u"楽天グループ"),
                           QStringLiteral(u"現在値 %1 (10:00)").arg(QLatin1String(price)),
                           QStringLiteral(u"前日比+3 (+0.37%)"), QStringLiteral("1,000")},
                          1);

    // The user's work: another window, active, away from the list.
    QLineEdit other;
    other.setObjectName(QStringLiteral("Other"));
    other.setGeometry(form.frameGeometry().right() + 60, 40, 200, 30);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                        QString::number(other.winId())});
    QVERIFY(WaitUntil([&] { return other.isActiveWindow() && ActiveXWindow() == other.winId(); }));

    QWidget* const focusBefore = QApplication::focusWidget();
    const QLabel* price = form.findChild<QLabel*>(QStringLiteral("MeigaraGenGaku(1)"));
    const QPoint at = price->mapToGlobal(price->rect().center());
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                        QString::number(at.x() - 3), QString::number(at.y())});
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                        QString::number(at.x()), QString::number(at.y())});
    QWidget* tip = WaitForVisibleTopLevel(QStringLiteral("RowTip"), 20000);
    QVERIFY2(tip, "no tooltip over an inactive list");
    QVERIFY(tip->findChild<QLabel*>(QStringLiteral("RowTipText"))
                ->text()
                .startsWith(QStringLiteral(u"最終取得 ")));
    // On X: a mapped window of the tip's size where the tip stands.
    const QString mapped = QStringLiteral("%1x%2+%3+%4")
                               .arg(tip->width())
                               .arg(tip->height())
                               .arg(tip->x())
                               .arg(tip->y());
    QVERIFY2(WaitUntil([&] {
                 return RunTool(QStringLiteral("xwininfo"),
                                {QStringLiteral("-root"), QStringLiteral("-tree")})
                     .contains(mapped);
             }),
             qPrintable(mapped));

    // What X shows of it: the sparkline's high mark on screen, once painted.
    const QLabel* line = tip->findChild<QLabel*>(QStringLiteral("RowTipSparkline"));
    const QPoint origin = line->mapToGlobal(QPoint(0, 0));
    const auto highShown = [&] {
        const QImage onScreen =
            QGuiApplication::primaryScreen()
                ->grabWindow(0, origin.x(), origin.y(), line->width(), line->height())
                .toImage();
        for (int y = 0; y < onScreen.height(); ++y)
            for (int x = 0; x < onScreen.width(); ++x)
                if (onScreen.pixelColor(x, y) == monitor::kSparklineHigh)
                    return true;
        return false;
    };
    QVERIFY2(WaitUntil(highShown, 10000), "the sparkline is not on screen");

    // The focus never moved.
    QVERIFY(other.isActiveWindow());
    QCOMPARE(ActiveXWindow(), quint64(other.winId()));
    QCOMPARE(QApplication::activeWindow(), &other);
    QCOMPARE(QApplication::focusWidget(), focusBefore);
}

QTEST_MAIN(DesktopRowTipTest)
#include "tst_desktop_row_tip.moc"
