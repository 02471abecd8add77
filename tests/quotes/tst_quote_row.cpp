// The cut of a quote's raw texts into the captions of its row.
#include "quotes/quote_row.h"

#include <QTest>

using tickwin::common::operator""_code;
using tickwin::broker::DesignedPageMap;
using tickwin::broker::PageMap;
using tickwin::broker::QuoteRecord;
using tickwin::quotes::CutQuoteRow;
using tickwin::quotes::QuoteRowCaptions;

// Checks how CutQuoteRow turns a record's raw texts, the row's previous captions and a page map
// into four new captions. The first table keeps the designed map and varies the record and the
// previous captions, comparing all four results. The second varies the price and change labels in
// the map and compares only those two captions. Both tables fill their structs by position: code,
// name, price, change, volume for the record, and the same without the code for the captions, so
// the order of those fields matters here.
class TestQuoteRow : public QObject {
    Q_OBJECT
private slots:
    void cut_data();
    void cut();
    void cutAfterTheLabels_data();
    void cutAfterTheLabels();
};

void TestQuoteRow::cut_data() {
    QTest::addColumn<QuoteRecord>("record");
    QTest::addColumn<QuoteRowCaptions>("previous");
    QTest::addColumn<QuoteRowCaptions>("expected");

    // Every caption is filled and none is empty, so a kept caption can be told from one that was
    // cleared.
    const QuoteRowCaptions before{" old", " 1", "+1", "10"};
    // The price loses its label and the character after it, then ends at the next space: "3,150
    // (15:00)" becomes "3,150", shown with one space in front. The change keeps its percentage, as
    // it is not cut at a space.
    QTest::newRow("a full quote") << QuoteRecord{"4755"_code, QStringLiteral(u"楽天グループ"),
                                                 QStringLiteral(u"現在値 3,150 (15:00)"),
                                                 QStringLiteral(u"前日比+15 (+0.48%)"),
                                                 QStringLiteral("1,234,500")}
                                  << QuoteRowCaptions()
                                  << QuoteRowCaptions{QStringLiteral(u" 4755 楽天グループ"),
                                                      " 3,150", "+15 (+0.48%)", "1,234,500"};
    // The cut goes by the length of the label, not its wording: "abcd" and "abc" stand in for the
    // label texts and are dropped all the same.
    QTest::newRow("four characters, then 1234 and more")
        << QuoteRecord{"4755"_code, "n", "abcd1234 more", "abc+15", {}} << QuoteRowCaptions()
        << QuoteRowCaptions{" 4755 n", " 1234", "+15", {}};
    // The name is rebuilt from the code even when nothing was read, so " old" does not survive,
    // while the other three do.
    QTest::newRow("empty name, empty fields keep the previous captions")
        << QuoteRecord{"4755"_code, {}, {}, {}, {}} << before
        << QuoteRowCaptions{QStringLiteral(u" 4755 取得不可"), " 1", "+1", "10"};
    // A digit code shows as its number, as designed; a code with a letter as it is.
    QTest::newRow("leading zero shows the number")
        << QuoteRecord{"0123"_code, "n", {}, {}, {}} << QuoteRowCaptions()
        << QuoteRowCaptions{" 123 n", {}, {}, {}};
    QTest::newRow("leading zero, no name")
        << QuoteRecord{"0123"_code, {}, {}, {}, {}} << QuoteRowCaptions()
        << QuoteRowCaptions{QStringLiteral(u" 123 取得不可"), {}, {}, {}};
    QTest::newRow("letter code as it is")
        << QuoteRecord{"130A"_code, QStringLiteral(u"名前"), {}, {}, {}} << QuoteRowCaptions()
        << QuoteRowCaptions{QStringLiteral(u" 130A 名前"), {}, {}, {}};
    // This name is worded differently from the one in the row for 1234 below, yet both count as an
    // unknown stock.
    QTest::newRow("letter code 2nd, unknown stock")
        << QuoteRecord{"1A00"_code, QStringLiteral(u"対象銘柄が見つかりません"), {}, {}, {}}
        << QuoteRowCaptions() << QuoteRowCaptions{QStringLiteral(u" 1A00 取得不可"), {}, {}, {}};
    QTest::newRow("code 0 from a walk over no element")
        << QuoteRecord{} << QuoteRowCaptions()
        << QuoteRowCaptions{QStringLiteral(u" 0 取得不可"), {}, {}, {}};
    // The record's price and volume would cut to " 999" and "5"; the unknown name keeps them from
    // replacing " 1" and "10".
    QTest::newRow("unknown stock keeps every other caption")
        << QuoteRecord{"1234"_code, QStringLiteral(u"対象銘柄がありません"), "abcd999 x", "abc+1",
                       "5"}
        << before << QuoteRowCaptions{QStringLiteral(u" 1234 取得不可"), " 1", "+1", "10"};
    // After "abcd" at most 20 characters are taken, so the two runs of 1234567890 stay and XYZ
    // falls off.
    QTest::newRow("price without a space in characters 5 to 24 shows them uncut")
        << QuoteRecord{"4755"_code, "n", "abcd12345678901234567890XYZ", {}, {}}
        << QuoteRowCaptions() << QuoteRowCaptions{" 4755 n", " 12345678901234567890", {}, {}};
    // A price text that is not empty replaces the old caption even when nothing follows the label,
    // which leaves just the leading space; only an empty text keeps " 1".
    QTest::newRow("price of four characters or fewer")
        << QuoteRecord{"4755"_code, "n", "abcd", {}, {}} << before
        << QuoteRowCaptions{" 4755 n", " ", "+1", "10"};
    // The text is the label alone, so the caption becomes empty instead of staying "+1", unlike an
    // empty change text, which keeps it.
    QTest::newRow("change of three characters gives the empty caption")
        << QuoteRecord{"4755"_code, "n", {}, QStringLiteral(u"前日比"), {}} << before
        << QuoteRowCaptions{" 4755 n", " 1", {}, "10"};
    // Three characters go as the label, then 100 of the 150 nines are kept.
    QTest::newRow("change cut at 100 characters")
        << QuoteRecord{"4755"_code, "n", {}, "abc" + QString(150, u'9'), {}} << QuoteRowCaptions()
        << QuoteRowCaptions{" 4755 n", {}, QString(100, u'9'), {}};
}

void TestQuoteRow::cut() {
    QFETCH(QuoteRecord, record);
    QFETCH(QuoteRowCaptions, previous);
    QFETCH(QuoteRowCaptions, expected);
    const QuoteRowCaptions got = CutQuoteRow(record, previous, DesignedPageMap());
    QCOMPARE(got.name, expected.name);
    QCOMPARE(got.price, expected.price);
    QCOMPARE(got.change, expected.change);
    QCOMPARE(got.volume, expected.volume);
}

void TestQuoteRow::cutAfterTheLabels_data() {
    QTest::addColumn<QString>("priceLabel");
    QTest::addColumn<QString>("changeLabel");
    QTest::addColumn<QuoteRecord>("record");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("change");

    // Read from the map so that a row changing one label leaves the other exactly as designed.
    const QString designedPrice = DesignedPageMap().priceLabel;
    const QString designedChange = DesignedPageMap().changeLabel;
    QTest::newRow("designed labels: from the 5th and the 4th character")
        << designedPrice << designedChange
        << QuoteRecord{"4755"_code,
                       "n",
                       QStringLiteral(u"現在値 3,150 (15:00)"),
                       QStringLiteral(u"前日比+15 (+0.48%)"),
                       {}}
        << " 3,150"
        << "+15 (+0.48%)";
    // The label has six characters and one more is skipped, so the price starts at the 8th. A
    // fixed start at the 5th would give "円)" up to the space.
    QTest::newRow("a longer price label")
        << QStringLiteral(u"現在値(円)") << designedChange
        << QuoteRecord{"4755"_code,
                       "n",
                       QStringLiteral(u"現在値(円) 3,150 (15:00)"),
                       QStringLiteral(u"前日比+15 (+0.48%)"),
                       {}}
        << " 3,150"
        << "+15 (+0.48%)";
    // The change has no character between label and value, so after six label characters it starts
    // at the 7th, at the minus sign.
    QTest::newRow("a longer change label") << designedPrice << QStringLiteral(u"前日比(円)")
                                           << QuoteRecord{"4755"_code,
                                                          "n",
                                                          QStringLiteral(u"現在値 3,150 (15:00)"),
                                                          QStringLiteral(u"前日比(円)-40 (-0.41%)"),
                                                          {}}
                                           << " 3,150"
                                           << "-40 (-0.41%)";
    // With two-character labels the price starts at the 4th character and the change at the 3rd. A
    // fixed start at the 5th would turn 13,250 into 3,250, which still looks like a price.
    QTest::newRow("shorter labels") << QStringLiteral(u"株価") << QStringLiteral(u"前比")
                                    << QuoteRecord{"4755"_code,
                                                   "n",
                                                   QStringLiteral(u"株価 13,250 (14:59)"),
                                                   QStringLiteral(u"前比0 (0.00%)"),
                                                   {}}
                                    << " 13,250"
                                    << "0 (0.00%)";
    // The "x" shows that the character after the price label is skipped whatever it is, and that
    // the limit of 20 counts from behind it.
    QTest::newRow("20 characters after a longer label, uncut without a space")
        << QStringLiteral(u"現在値(円)") << QStringLiteral(u"前日比(円)")
        << QuoteRecord{"4755"_code,
                       "n",
                       QStringLiteral(u"現在値(円)x12345678901234567890XYZ"),
                       QStringLiteral(u"前日比(円)"),
                       {}}
        << " 12345678901234567890"
        << "";
}

// The values stand right after their labels, whatever the labels are set to.
void TestQuoteRow::cutAfterTheLabels() {
    QFETCH(QString, priceLabel);
    QFETCH(QString, changeLabel);
    QFETCH(QuoteRecord, record);
    QFETCH(QString, price);
    QFETCH(QString, change);
    PageMap map = DesignedPageMap();
    map.priceLabel = priceLabel;
    map.changeLabel = changeLabel;
    // The previous price and change are filled, so the row expecting an empty change passes only
    // if "+1" was really replaced.
    const QuoteRowCaptions got = CutQuoteRow(record, {" old", " 1", "+1", "10"}, map);
    QCOMPARE(got.price, price);
    QCOMPARE(got.change, change);
}

QTEST_GUILESS_MAIN(TestQuoteRow)
#include "tst_quote_row.moc"
