// Where the quote list window puts its rows, buttons and indicator, in twips.
#include "monitor/quote_layout.h"

#include <QTest>

using tickwin::common::TwipsRect;
using tickwin::monitor::LayoutQuoteList;
using tickwin::monitor::OptionOn;
using tickwin::monitor::QuoteListLayout;

using Codes = std::array<QString, 8>;
Q_DECLARE_METATYPE(Codes)

class TestQuoteLayout : public QObject {
    Q_OBJECT
private slots:
    void measures_data();
    void measures();
    void rowWithVolumeColumn();
    void rowWithoutVolumeColumn();
    void option_data();
    void option();
};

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
    QTest::newRow("one code, volume on") << Codes{"", "", "", "", "4755"} << true << QList<int>{5}
                                         << QList<int>{30} << 540 << 550 << 4480 << 1300;
    QTest::newRow("eight codes, volume on")
        << all << true << QList<int>{1, 2, 3, 4, 5, 6, 7, 8}
        << QList<int>{30, 510, 990, 1470, 1950, 2430, 2910, 3390} << 3900 << 3910 << 4480 << 4660;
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

void TestQuoteLayout::rowWithVolumeColumn() {
    const auto row = LayoutQuoteList(Codes{"", "", "", "", "", "", "", "9984"}, true).rows.at(0);
    QCOMPARE(row.name, (TwipsRect{30, 30, 1230, 210}));
    QCOMPARE(*row.priceCaption, (TwipsRect{1290, 30, 410, 210}));
    QCOMPARE(row.price, (TwipsRect{1730, 30, 1080, 210}));
    QCOMPARE(*row.volumeCaption, (TwipsRect{2840, 30, 410, 210}));
    QCOMPARE(*row.volume, (TwipsRect{3280, 30, 1080, 210}));
    QCOMPARE(*row.changeCaption, (TwipsRect{1290, 270, 410, 210}));
    QCOMPARE(row.change, (TwipsRect{1730, 270, 2640, 210}));
}

void TestQuoteLayout::rowWithoutVolumeColumn() {
    const auto row = LayoutQuoteList(Codes{"4755"}, false).rows.at(0);
    QCOMPARE(row.name, (TwipsRect{30, 30, 1230, 210}));
    QCOMPARE(row.price, (TwipsRect{1290, 30, 1080, 210}));
    QCOMPARE(row.change, (TwipsRect{2400, 30, 2640, 210}));
    QVERIFY(!row.volume && !row.priceCaption && !row.volumeCaption && !row.changeCaption);
}

void TestQuoteLayout::option_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("on");
    QTest::newRow("1") << "1" << true;
    QTest::newRow("missing") << "not found" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("2") << "2" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow(" 1") << " 1" << false;
}

void TestQuoteLayout::option() {
    QFETCH(QString, setting);
    QFETCH(bool, on);
    QCOMPARE(OptionOn(setting), on);
}

QTEST_GUILESS_MAIN(TestQuoteLayout)
#include "tst_quote_layout.moc"
