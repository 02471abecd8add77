// The walk over a quote page's element texts, without a network.
#include "broker/quote_walk.h"

#include <QTest>

using tickwin::common::operator""_code;
using tickwin::broker::ElementText;
using tickwin::broker::QuoteRecord;
using tickwin::broker::WalkQuotePage;

namespace {

// The control character in front keeps the marker apart from the ordinary texts in the rows.
const QString kUnreadable = QStringLiteral("\x01unreadable");

// A page as a list of element texts; kUnreadable marks an element whose text cannot be read.
class Page {
public:
    // Each filler carries its own index, so a wrong name such as "filler 282" shows at once which
    // element was read.
    Page& fill(int count) {
        for (int i = 0; i < count; ++i)
            m_texts << QStringLiteral("filler %1").arg(m_texts.size());
        return *this;
    }
    // Pads until the next add lands exactly at index. On a page already that long the count is
    // zero or negative and nothing is added.
    Page& fillTo(int index) { return fill(index - int(m_texts.size())); }
    Page& add(const QString& text) {
        m_texts << text;
        return *this;
    }
    // Rows still write QStringList(...) around the chain, because the data stream takes the type
    // it is given and the column is declared as QStringList.
    operator QStringList() const { return m_texts; }

private:
    QStringList m_texts;
};

// The code goes through the same FromText as the one handed to the walk. Fields left out are
// expected to be empty.
QuoteRecord Record(const QString& code, const QString& name, const QString& price = {},
                   const QString& change = {}, const QString& volume = {}) {
    return QuoteRecord{tickwin::common::StockCode::FromText(code), name, price, change, volume};
}

} // namespace

class TestQuoteWalk : public QObject {
    Q_OBJECT
private slots:
    void walk_data();
    void walk();
    void processesMessagesTwicePerElement();
    void clearsThePreviousRecord();
};

// The status is both input and output: "OK" on entry makes the walk take the name from 282 instead
// of 265, and the delay notice turns it to "NG". Without the notice it must come back as it went
// in, even when empty.
void TestQuoteWalk::walk_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("codeText");
    QTest::addColumn<QString>("statusIn");
    QTest::addColumn<QuoteRecord>("expected");
    QTest::addColumn<QString>("statusOut");

    // The full-width colon and the three spaces at the end belong to the notice, since it is
    // compared exactly.
    const QString notice = QStringLiteral(u"株価：20分ディレイ   ");
    const QString ok = QStringLiteral("OK");
    const QString ng = QStringLiteral("NG");

    // Without elements not even the code is filled in: the expected record is a default one, and
    // the status stays.
    QTest::newRow("empty collection") << QStringList() << "4755" << ok << QuoteRecord() << ok;
    // Price and change stand before their labels, the volume after its own. fillTo(265) then puts
    // the name at index 265, the last of 266 elements.
    QTest::newRow("delayed layout")
        << QStringList(Page()
                           .add(notice)
                           .add(QStringLiteral(u"現在値 3,150 (15:00)"))
                           .add(QStringLiteral(u"現在値"))
                           .add(QStringLiteral(u"前日比+15"))
                           .add(QStringLiteral(u"前日比"))
                           .add(QStringLiteral(u" 出来高"))
                           .add(QStringLiteral("1,234,500"))
                           .fillTo(265)
                           .add(QStringLiteral(u"楽天グループ")))
        << "4755" << QString()
        << Record(QStringLiteral("4755"), QStringLiteral(u"楽天グループ"),
                  QStringLiteral(u"現在値 3,150 (15:00)"), QStringLiteral(u"前日比+15"),
                  QStringLiteral("1,234,500"))
        << ng;
    // Indexes run from 0 to 264, so the name position is just past the end.
    QTest::newRow("265 elements leave the name empty")
        << QStringList(Page().fill(265)) << "4755" << QString()
        << Record(QStringLiteral("4755"), {}) << QString();
    QTest::newRow("logged in reads 282")
        << QStringList(Page().fillTo(265).add("at265").fillTo(282).add("at282")) << "4755" << ok
        << Record(QStringLiteral("4755"), "at282") << ok;
    // The same edge for the logged-in position: the last index is 281.
    QTest::newRow("logged in, 282 elements leave the name empty")
        << QStringList(Page().fill(282)) << "4755" << ok << Record(QStringLiteral("4755"), {})
        << ok;
    // The status is "OK" until index 265, where the notice turns it to "NG". The same element is
    // then taken as the name, so the notice has to be checked before the name position. Index 282
    // is no longer read as the name.
    QTest::newRow("notice at 265 is the name")
        << QStringList(Page().fillTo(265).add(notice).fillTo(282).add("at282")) << "4755" << ok
        << Record(QStringLiteral("4755"), notice) << ng;
    // At 265 the status is still "OK", so that element is passed over. The notice at 270 then
    // turns it to "NG", and 282, though present among the 291 elements, no longer counts. The name
    // falls between the two positions and stays empty.
    QTest::newRow("notice at 270: no name")
        << QStringList(Page().fillTo(265).add("at265").fillTo(270).add(notice).fill(20)) << "4755"
        << ok << Record(QStringLiteral("4755"), {}) << ng;
    // The name was already taken at 282 when the notice comes, and the change of status does not
    // undo it.
    QTest::newRow("notice at 300: name from 282")
        << QStringList(Page().fillTo(282).add("at282").fillTo(300).add(notice)) << "4755" << ok
        << Record(QStringLiteral("4755"), "at282") << ng;
    // The first label has nothing before it, so the price stays empty. A label is remembered like
    // other text, so the change label takes the price label as its value.
    QTest::newRow("price label first")
        << QStringList(Page().add(QStringLiteral(u"現在値")).add(QStringLiteral(u"前日比")))
        << "4755" << QString() << Record(QStringLiteral("4755"), {}, {}, QStringLiteral(u"現在値"))
        << QString();
    // Each price label overwrites the price found before, so p2 replaces p1.
    QTest::newRow("last pair decides")
        << QStringList(Page()
                           .add("p1")
                           .add(QStringLiteral(u"現在値"))
                           .add("p2")
                           .add(QStringLiteral(u"現在値"))
                           .add(QStringLiteral(u" 出来高"))
                           .add("v1"))
        << "4755" << QString() << Record(QStringLiteral("4755"), {}, "p2", {}, "v1") << QString();
    // The second label has no element after it, and it must not clear the volume already found.
    QTest::newRow("volume label last keeps the earlier volume")
        << QStringList(
               Page().add(QStringLiteral(u" 出来高")).add("v1").add(QStringLiteral(u" 出来高")))
        << "4755" << QString() << Record(QStringLiteral("4755"), {}, {}, {}, "v1") << QString();
    // The second label follows where a value would stand. The text after it has to end up as the
    // volume, not the label's own text.
    QTest::newRow("volume label twice in a row")
        << QStringList(
               Page().add(QStringLiteral(u" 出来高")).add(QStringLiteral(u" 出来高")).add("v2"))
        << "4755" << QString() << Record(QStringLiteral("4755"), {}, {}, {}, "v2") << QString();
    // One space too many after the price label, the leading space of the volume label missing, and
    // the notice without its end spaces: none of them matches, so the fields stay empty and the
    // status stays "OK".
    QTest::newRow("labels differing only by spaces match nothing")
        << QStringList(Page()
                           .add("p")
                           .add(QStringLiteral(u"現在値 "))
                           .add(QStringLiteral(u"出来高"))
                           .add("v")
                           .add(QStringLiteral(u"株価：20分ディレイ")))
        << "4755" << ok << Record(QStringLiteral("4755"), {}) << ok;
    // The unreadable element uses up the place of the volume; the text after it must not be taken
    // instead.
    QTest::newRow("unreadable element after the volume label")
        << QStringList(
               Page().add(QStringLiteral(u" 出来高")).add(kUnreadable).add("not the volume"))
        << "4755" << QString() << Record(QStringLiteral("4755"), {}) << QString();
    // Looking back works the other way: the unreadable element is skipped, and the price comes
    // from the text before it.
    QTest::newRow("unreadable element is not remembered")
        << QStringList(Page().add("price").add(kUnreadable).add(QStringLiteral(u"現在値")))
        << "4755" << QString() << Record(QStringLiteral("4755"), {}, "price") << QString();
    // No neighbour stands in for a name element that cannot be read.
    QTest::newRow("unreadable name element")
        << QStringList(Page().fillTo(265).add(kUnreadable)) << "4755" << QString()
        << Record(QStringLiteral("4755"), {}) << QString();
    // The code stays text; as a number it would come out as 123.
    QTest::newRow("leading zero stays") << QStringList(Page().fill(1)) << "0123" << QString()
                                        << Record(QStringLiteral("0123"), {}) << QString();
    QTest::newRow("letter code, upper-cased") << QStringList(Page().fill(1)) << "130a" << QString()
                                              << Record(QStringLiteral("130A"), {}) << QString();
}

void TestQuoteWalk::walk() {
    QFETCH(QStringList, texts);
    QFETCH(QString, codeText);
    QFETCH(QString, statusIn);
    QFETCH(QuoteRecord, expected);
    QFETCH(QString, statusOut);

    // Made where the text enters, as the Run command makes it from a box.
    const std::optional<tickwin::common::StockCode> code =
        tickwin::common::StockCode::FromText(codeText);
    // QVERIFY leaves the function on failure, so the code is not dereferenced below when the text
    // gave none.
    QVERIFY(code);
    QuoteRecord record;
    QString status = statusIn;
    // The message callback and the page map are left at their defaults here.
    WalkQuotePage(
        texts.size(),
        [&](qsizetype i) {
            return texts[i] == kUnreadable ? ElementText() : ElementText(texts[i]);
        },
        *code, record, status);
    // Compared field by field, so that a failure says which one is wrong.
    QCOMPARE(record.Code, expected.Code);
    QCOMPARE(record.Name, expected.Name);
    QCOMPARE(record.Price, expected.Price);
    QCOMPARE(record.Change, expected.Change);
    QCOMPARE(record.Volume, expected.Volume);
    QCOMPARE(status, statusOut);
}

// The callback lets messages be handled during a long walk. The page has no labels, so the count
// depends on the number of elements alone.
void TestQuoteWalk::processesMessagesTwicePerElement() {
    int calls = 0;
    QuoteRecord record;
    QString status;
    WalkQuotePage(
        7, [](qsizetype) { return ElementText(QStringLiteral("x")); }, "4755"_code, record, status,
        [&] { ++calls; });
    // Two calls for each of the seven elements, with no extra one before or after them.
    QCOMPARE(calls, 14);
}

// Every field starts with an old value, and a page without elements has nothing to overwrite it
// with, so only an explicit reset can empty the record. The code is emptied too and does not
// become 4755.
void TestQuoteWalk::clearsThePreviousRecord() {
    QuoteRecord record{"9999"_code, "old", "old", "old", "old"};
    QString status;
    WalkQuotePage(
        0, [](qsizetype) { return ElementText(); }, "4755"_code, record, status);
    QCOMPARE(record, QuoteRecord());
}

// The page is a list of strings, so neither a display nor a browser is needed.
QTEST_GUILESS_MAIN(TestQuoteWalk)
#include "tst_quote_walk.moc"
