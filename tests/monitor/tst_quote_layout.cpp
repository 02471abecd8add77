// Where the quote list window puts its rows, buttons and indicator, in twips, and where on the
// screens it is shown.
#include "common/code_boxes.h"
#include "monitor/list_place.h"
#include "monitor/quote_layout.h"

#include <QTest>

using tickwin::common::TwipsRect;
using tickwin::monitor::LayoutQuoteList;
using tickwin::monitor::QuoteListLayout;

using Codes = tickwin::common::CodeTexts;
// Makes the list of code texts storable in a QVariant, which is how Qt Test carries a data column
// from measures_data to measures.
Q_DECLARE_METATYPE(Codes)

class TestQuoteLayout : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with its _data slot by name and runs it once for each row of the table,
    // so the two must be renamed together.
    void measures_data();
    void measures();
    void rowWithVolumeColumn();
    void rowWithoutVolumeColumn();
    void shownPlace_data();
    void shownPlace();
};

// The expected figures follow one sum: rows start at 30 and take 480 each with the volume column
// or 240 without; the buttons come 30 below the last row, the indicator 10 below the buttons' top,
// and the window ends 760 below that top. Eight codes with volume: 30 + 8 x 480 + 30 = 3900, then
// 3910 and 4660.
void TestQuoteLayout::measures_data() {
    QTest::addColumn<Codes>("codes");
    QTest::addColumn<bool>("volume");
    QTest::addColumn<QList<int>>("rowNumbers");
    QTest::addColumn<QList<int>>("firstLineTops");
    QTest::addColumn<int>("buttonsTop");
    QTest::addColumn<int>("indicatorTop");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    const Codes all{"1301", "4755", "6501", "6758", "7203", "7974", "8306", "9984"};
    // The row keeps the number of its box, 5, but takes the first place at 30: empty boxes leave
    // no gap.
    QTest::newRow("one code, volume on") << Codes{"", "", "", "", "4755"} << true << QList<int>{5}
                                         << QList<int>{30} << 540 << 550 << 4480 << 1300;
    QTest::newRow("eight codes, volume on")
        << all << true << QList<int>{1, 2, 3, 4, 5, 6, 7, 8}
        << QList<int>{30, 510, 990, 1470, 1950, 2430, 2910, 3390} << 3900 << 3910 << 4480 << 4660;
    // One line a row makes the window lower but wider, 5190 against 4480, because the change moves
    // up beside the price.
    QTest::newRow("eight codes, volume off")
        << all << false << QList<int>{1, 2, 3, 4, 5, 6, 7, 8}
        << QList<int>{30, 270, 510, 750, 990, 1230, 1470, 1710} << 1980 << 1990 << 5190 << 2740;
    QTest::newRow("boxes 2 and 5 only")
        << Codes{"", "4755", "", "", "7203"} << true << QList<int>{2, 5} << QList<int>{30, 510}
        << 1020 << 1030 << 4480 << 1780;
}

void TestQuoteLayout::measures() {
    QFETCH(Codes, codes);
    QFETCH(bool, volume);
    QFETCH(QList<int>, rowNumbers);
    QFETCH(QList<int>, firstLineTops);
    QFETCH(int, buttonsTop);
    QFETCH(int, indicatorTop);
    QFETCH(int, width);
    QFETCH(int, height);

    const QuoteListLayout layout = LayoutQuoteList(codes, volume);
    // The count comes first: QCOMPARE leaves the function on a mismatch, so the loop cannot index
    // past the layout's rows. Each data row must give as many tops as row numbers.
    QCOMPARE(int(layout.rows.size()), rowNumbers.size());
    for (qsizetype i = 0; i < rowNumbers.size(); ++i) {
        QCOMPARE(layout.rows[size_t(i)].n, rowNumbers[i]);
        QCOMPARE(layout.rows[size_t(i)].name.top, firstLineTops[i]);
        QCOMPARE(layout.rows[size_t(i)].volume.has_value(), volume);
        QCOMPARE(layout.rows[size_t(i)].priceCaption.has_value(), volume);
    }
    QCOMPARE(layout.buttonsTop, buttonsTop);
    QCOMPARE(layout.indicatorTop, indicatorTop);
    QCOMPARE(layout.windowWidth, width);
    QCOMPARE(layout.windowHeight, height);
}

// Each rectangle is left, top, width, height, with 30 between neighbours: the name ends at 30 +
// 1230 = 1260, so the price caption starts at 1290. The second line starts at 30 + 210 + 30 = 270.
void TestQuoteLayout::rowWithVolumeColumn() {
    // The row is copied out, since the layout it comes from is a temporary that ends with this
    // statement.
    const auto row = LayoutQuoteList(Codes{"", "", "", "", "", "", "", "9984"}, true).rows.at(0);
    QCOMPARE(row.name, (TwipsRect{30, 30, 1230, 210}));
    QCOMPARE(*row.priceCaption, (TwipsRect{1290, 30, 410, 210}));
    QCOMPARE(row.price, (TwipsRect{1730, 30, 1080, 210}));
    QCOMPARE(*row.volumeCaption, (TwipsRect{2840, 30, 410, 210}));
    QCOMPARE(*row.volume, (TwipsRect{3280, 30, 1080, 210}));
    QCOMPARE(*row.changeCaption, (TwipsRect{1290, 270, 410, 210}));
    QCOMPARE(row.change, (TwipsRect{1730, 270, 2640, 210}));
}

// With no captions the price takes the place at 1290, and the change follows on the same line at
// 1290 + 1080 + 30 = 2400.
void TestQuoteLayout::rowWithoutVolumeColumn() {
    const auto row = LayoutQuoteList(Codes{"4755"}, false).rows.at(0);
    QCOMPARE(row.name, (TwipsRect{30, 30, 1230, 210}));
    QCOMPARE(row.price, (TwipsRect{1290, 30, 1080, 210}));
    QCOMPARE(row.change, (TwipsRect{2400, 30, 2640, 210}));
    QVERIFY(!row.volume && !row.priceCaption && !row.volumeCaption && !row.changeCaption);
}

using Screens = std::vector<QRect>;

void TestQuoteLayout::shownPlace_data() {
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<Screens>("screens");
    QTest::addColumn<QPoint>("shown");
    // A 300 x 90 window; the designed place is 271, 396.
    const Screens wide{{0, 0, 1280, 800}, {1280, 0, 1280, 800}};
    const Screens narrow{{0, 0, 1280, 800}};
    QTest::newRow("on the second screen") << QPoint(1800, 100) << wide << QPoint(1800, 100);
    QTest::newRow("second screen unplugged") << QPoint(1800, 100) << narrow << QPoint(271, 396);
    // The screen's last column is 1279, so one column of the window is still seen; at 1280 none
    // is.
    QTest::newRow("a pixel on the screen, right")
        << QPoint(1279, 100) << narrow << QPoint(1279, 100);
    QTest::newRow("just past the right edge") << QPoint(1280, 100) << narrow << QPoint(271, 396);
    // The window is 300 wide: from -299 it reaches column 0, from -300 only column -1.
    QTest::newRow("a pixel on the screen, left")
        << QPoint(-299, 100) << narrow << QPoint(-299, 100);
    QTest::newRow("just past the left edge") << QPoint(-300, 100) << narrow << QPoint(271, 396);
    // The same edge for the height of 90: from -89 the window's last line is 0, from -90 it is -1.
    QTest::newRow("partly above the top") << QPoint(10, -89) << narrow << QPoint(10, -89);
    QTest::newRow("wholly above the top") << QPoint(10, -90) << narrow << QPoint(271, 396);
    QTest::newRow("below the bottom") << QPoint(10, 800) << narrow << QPoint(271, 396);
    // A negative place is no reason to move the window: the left screen covers columns -1920 to
    // -1.
    QTest::newRow("in the gap beside a screen to the left")
        << QPoint(-1000, 100) << Screens{{-1920, 0, 1920, 1080}, {0, 0, 1280, 800}}
        << QPoint(-1000, 100);
    // Catches a check against the rectangle around all screens: that one reaches down to 1919, but
    // at columns 100 to 399 the only screen ends at 799.
    QTest::newRow("below a short screen, beside a tall one")
        << QPoint(100, 900) << Screens{{0, 0, 1280, 800}, {1280, 0, 1200, 1920}}
        << QPoint(271, 396);
    // With an empty screen list the stored place stands, not the designed one.
    QTest::newRow("no screen to go by") << QPoint(5000, 5000) << Screens{} << QPoint(5000, 5000);
}

// Shown where stored while any part of it is on a screen; at the designed place only when it
// would be seen on none.
void TestQuoteLayout::shownPlace() {
    QFETCH(QPoint, stored);
    QFETCH(Screens, screens);
    QFETCH(QPoint, shown);
    QCOMPARE(tickwin::monitor::ShownListPlace(stored, QSize(300, 90), screens, QPoint(271, 396)),
             shown);
}

QTEST_GUILESS_MAIN(TestQuoteLayout)
#include "tst_quote_layout.moc"
