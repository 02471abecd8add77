// The cut of a quote's raw texts into the captions of its row.
#include "monitor/quote_row.h"

#include <QTest>

using tickwin::broker::QuoteRecord;
using tickwin::monitor::CutQuoteRow;
using tickwin::monitor::QuoteRowCaptions;

// Runs CutQuoteRow on one raw record and the captions the row showed before, and compares the four
// captions it gives. The previous captions are an input because a field that was not read keeps
// what the row already shows. The rows of cut_data cover the places where the texts are cut and
// the cases where nothing is cut.
class TestQuoteRow : public QObject {
    Q_OBJECT
private slots:
    void cut_data();
    void cut();
};

void TestQuoteRow::cut_data() {
    QTest::addColumn<QuoteRecord>("record");
    QTest::addColumn<QuoteRowCaptions>("previous");
    QTest::addColumn<QuoteRowCaptions>("expected");

    // Four different texts, so a caption kept in the wrong field shows up.
    const QuoteRowCaptions before{" old", " 1", "+1", "10"};
    QTest::newRow("a full quote") << QuoteRecord{QStringLiteral("4755"),
                                                 QStringLiteral(u"楽天グループ"),
                                                 QStringLiteral(u"現在値 3,150 (15:00)"),
                                                 QStringLiteral(u"前日比+15 (+0.48%)"),
                                                 QStringLiteral("1,234,500")}
                                  << QuoteRowCaptions()
                                  << QuoteRowCaptions{QStringLiteral(u" 4755 楽天グループ"),
                                                      " 3,150", "+15 (+0.48%)", "1,234,500"};
    // The price is cut by position, not by its wording: four characters are dropped, the text up
    // to the next space is kept and a space is put in front. The change loses its first three
    // characters.
    QTest::newRow("four characters, then 1234 and more")
        << QuoteRecord{QStringLiteral("4755"), "n", "abcd1234 more", "abc+15", {}}
        << QuoteRowCaptions() << QuoteRowCaptions{" 4755 n", " 1234", "+15", {}};
    // Only the name caption is replaced when the name is empty; it never keeps the old one.
    QTest::newRow("empty name, empty fields keep the previous captions")
        << QuoteRecord{QStringLiteral("4755"), {}, {}, {}, {}} << before
        << QuoteRowCaptions{QStringLiteral(u" 4755 取得不可"), " 1", "+1", "10"};
    QTest::newRow("code 0 from a walk over no element")
        << QuoteRecord{} << QuoteRowCaptions()
        << QuoteRowCaptions{QStringLiteral(u" 0 取得不可"), {}, {}, {}};
    // This name text counts as a failed read even though the other fields are filled: the price
    // would otherwise become " 999" and the volume "5".
    QTest::newRow("unknown stock keeps every other caption")
        << QuoteRecord{QStringLiteral("1234"), QStringLiteral(u"対象銘柄がありません"), "abcd999 x",
                       "abc+1", "5"}
        << before << QuoteRowCaptions{QStringLiteral(u" 1234 取得不可"), " 1", "+1", "10"};
    // At most 20 characters are taken after the first four, so XYZ is dropped.
    QTest::newRow("price without a space in characters 5 to 24 shows them uncut")
        << QuoteRecord{QStringLiteral("4755"), "n", "abcd12345678901234567890XYZ", {}, {}}
        << QuoteRowCaptions() << QuoteRowCaptions{" 4755 n", " 12345678901234567890", {}, {}};
    // A price that is present but has nothing after its fourth character gives a lone space; only
    // an empty price keeps " 1".
    QTest::newRow("price of four characters or fewer")
        << QuoteRecord{QStringLiteral("4755"), "n", "abcd", {}, {}} << before
        << QuoteRowCaptions{" 4755 n", " ", "+1", "10"};
    // Likewise a change of just the three dropped characters clears the caption instead of keeping
    // "+1".
    QTest::newRow("change of three characters gives the empty caption")
        << QuoteRecord{QStringLiteral("4755"), "n", {}, QStringLiteral(u"前日比"), {}} << before
        << QuoteRowCaptions{" 4755 n", " 1", {}, "10"};
    // The limit counts what is left after the first three characters: of 150 nines, 100 stay.
    QTest::newRow("change cut at 100 characters")
        << QuoteRecord{QStringLiteral("4755"), "n", {}, "abc" + QString(150, u'9'), {}}
        << QuoteRowCaptions() << QuoteRowCaptions{" 4755 n", {}, QString(100, u'9'), {}};
}

// The captions are compared one by one so that a failure names the one that differs.
void TestQuoteRow::cut() {
    QFETCH(QuoteRecord, record);
    QFETCH(QuoteRowCaptions, previous);
    QFETCH(QuoteRowCaptions, expected);
    const QuoteRowCaptions got = CutQuoteRow(record, previous);
    QCOMPARE(got.name, expected.name);
    QCOMPARE(got.price, expected.price);
    QCOMPARE(got.change, expected.change);
    QCOMPARE(got.volume, expected.volume);
}

// Cutting texts needs no window, so the test runs with a core application and no display.
QTEST_GUILESS_MAIN(TestQuoteRow)
#include "tst_quote_row.moc"
