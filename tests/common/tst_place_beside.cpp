// Where a window of its own first opens, from the screen, the list window's whole window, the
// frame the window manager gives windows and the content's size; in pixels.
#include "common/place_beside.h"

#include <QTest>

using tickwin::common::PlaceBeside;

class TestPlaceBeside : public QObject {
    Q_OBJECT
private slots:
    void place_data();
    void place();
};

// Openbox's frame: 1 at the sides, a 20-pixel title bar, 5 below; the content 500 x 200, so
// the whole window is 502 x 225. The list at its designed place is 299 x 87 at 271, 396.
// Catches: the frame left out of the window's size (a window that ends below the screen), the
// title bar put above the screen, the gap or an edge off by one, a side taken that the window
// does not fit on, the sides tried in another order, a content larger than the screen kept.
void TestPlaceBeside::place_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("list");
    QTest::addColumn<QSize>("content");
    QTest::addColumn<QRect>("whole");
    const QRect screen(0, 0, 1280, 1024);
    const QSize content(500, 200);
    QTest::newRow("right of the list at its designed place")
        << screen << QRect(271, 396, 299, 87) << content << QRect(578, 396, 502, 225);
    QTest::newRow("right, to the screen's last pixel")
        << screen << QRect(471, 396, 299, 87) << content << QRect(778, 396, 502, 225);
    QTest::newRow("a pixel short on the right and no room left: below")
        << screen << QRect(472, 396, 299, 87) << content << QRect(472, 491, 502, 225);
    QTest::newRow("left where the right has no room")
        << screen << QRect(900, 100, 300, 90) << content << QRect(390, 100, 502, 225);
    QTest::newRow("above a wide list at the bottom")
        << screen << QRect(200, 900, 900, 90) << content << QRect(200, 667, 502, 225);
    QTest::newRow("beside a list low on the screen: moved up onto it")
        << screen << QRect(271, 980, 299, 40) << content << QRect(578, 799, 502, 225);
    QTest::newRow("beside a list whose title bar is above the screen: the title bar on it")
        << screen << QRect(-1, -20, 299, 87) << content << QRect(306, 0, 502, 225);
    QTest::newRow("no side has room: on the screen over the list")
        << screen << QRect(100, 100, 1000, 800) << content << QRect(778, 100, 502, 225);
    QTest::newRow("larger than the screen: the screen")
        << screen << QRect(271, 396, 299, 87) << QSize(2000, 1500) << QRect(0, 0, 1280, 1024);
    QTest::newRow("on a second screen")
        << QRect(1280, 0, 1920, 1080) << QRect(1400, 50, 299, 87) << content
        << QRect(1707, 50, 502, 225);
    QTest::newRow("a panel's strip left out of the screen")
        << QRect(0, 30, 1280, 994) << QRect(271, 0, 299, 87) << content
        << QRect(578, 30, 502, 225);
    QTest::newRow("no list: the screen's middle")
        << screen << QRect() << content << QRect(389, 399, 502, 225);
}

void TestPlaceBeside::place() {
    QFETCH(QRect, screen);
    QFETCH(QRect, list);
    QFETCH(QSize, content);
    QFETCH(QRect, whole);
    QCOMPARE(PlaceBeside(screen, list, QMargins(1, 20, 1, 5), content), whole);
}

QTEST_GUILESS_MAIN(TestPlaceBeside)
#include "tst_place_beside.moc"
