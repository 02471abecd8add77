// What is painted by hand on a real X server whose DPI makes Qt scale the windows (144 DPI is
// 150 %): the row tip's sparkline is drawn at the screen's device pixel ratio, so it is as sharp
// as the text beside it, in the place the tip's layout gives it.
#include "monitor/row_tip.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

using namespace tickwin;

class DesktopScalingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sparklineAtTheScreensRatio();
};

void DesktopScalingTest::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // The scaling under test is in force: 1.5 at 144 DPI, 1 at 96.
    const int dpi = qEnvironmentVariableIntValue("TICKWIN_EXPECT_DPI");
    QCOMPARE_GT(dpi, 0);
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), dpi / 96.0);
}

void DesktopScalingTest::sparklineAtTheScreensRatio() {
    monitor::RowTip tip;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    tip.showTip(QStringLiteral(u"最終取得 10:00:00"), {809.0, 812.0, 806.0, 815.0, 811.0},
                screen.center());
    QVERIFY(QTest::qWaitForWindowExposed(&tip));
    const QLabel* line = tip.findChild<QLabel*>(QStringLiteral("RowTipSparkline"));
    QVERIFY(line);
    const QPixmap picture = line->pixmap();
    const qreal ratio = tip.screen()->devicePixelRatio();
    qInfo("screen ratio %g; sparkline %dx%d at ratio %g in a %dx%d area", ratio, picture.width(),
          picture.height(), picture.devicePixelRatio(), line->width(), line->height());
    QCOMPARE(picture.devicePixelRatio(), ratio);
    QCOMPARE(line->size(), monitor::kSparklineSize);
    QCOMPARE(picture.size(), line->size() * ratio);
}

QTEST_MAIN(DesktopScalingTest)
#include "tst_desktop_scaling.moc"
