// One read in the shapes tickwin-cli prints it: the values, the page's texts, the quote list's
// captions; the captions given back from the values a history keeps; the time's one form.
#include "common/settings.h"
#include "quotes/quote_read.h"
#include "quotes/quote_read_json.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <ctime>

using tickwin::common::operator""_code;
using tickwin::broker::DesignedPageMap;
using tickwin::broker::QuoteRecord;
using namespace tickwin::quotes;

namespace {

const QDateTime kTime(QDate(2026, 12, 14), QTime(14, 3, 12, 789));
const QDateTime kSecond(QDate(2026, 12, 14), QTime(14, 3, 12));

const QuoteRecord kFull{"4755"_code, QStringLiteral(u"楽天グループ"),
                        QStringLiteral(u"現在値 3,150 (15:00)"),
                        QStringLiteral(u"前日比+15 (+0.48%)"), QStringLiteral("1,234,500")};

} // namespace

class TestQuoteRead : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void shapes_data();
    void shapes();
    void captionsOfValues_data();
    void captionsOfValues();
    void timeText_data();
    void timeText();
};

void TestQuoteRead::cleanup() {
    qunsetenv("TZ");
    tzset();
}

void TestQuoteRead::shapes_data() {
    QTest::addColumn<QuoteRecord>("record");
    QTest::addColumn<ReadShape>("shape");
    QTest::addColumn<QStringList>("expected"); // name, price, change, volume
    QTest::newRow("values are the numbers without their labels")
        << kFull << ReadShape::Values
        << QStringList{QStringLiteral(u"楽天グループ"), "3,150", "+15 (+0.48%)", "1,234,500"};
    QTest::newRow("raw is the page text as read")
        << kFull << ReadShape::Raw
        << QStringList{kFull.Name, kFull.Price, kFull.Change, kFull.Volume};
    QTest::newRow("captions are what the list window shows")
        << kFull << ReadShape::Captions
        << QStringList{QStringLiteral(u" 4755 楽天グループ"), " 3,150", "+15 (+0.48%)",
                       "1,234,500"};
    QTest::newRow("values are trimmed of labels and spaces")
        << QuoteRecord{"4755"_code, "n", "abcd1,000\t", QStringLiteral(u"前日比 -5 "), " 7 "}
        << ReadShape::Values << QStringList{"n", "1,000", "-5", "7"};
    QTest::newRow("values of a read without a name")
        << QuoteRecord{"4755"_code, {}, {}, {}, {}} << ReadShape::Values
        << QStringList{{}, {}, {}, {}};
    QTest::newRow("captions of a read without a name")
        << QuoteRecord{"4755"_code, {}, {}, {}, {}} << ReadShape::Captions
        << QStringList{QStringLiteral(u" 4755 取得不可"), {}, {}, {}};
    QTest::newRow("values of an unknown stock")
        << QuoteRecord{"0001"_code, QStringLiteral(u"対象銘柄がありません"), "abcd9 x", "abc+1",
                       "5"}
        << ReadShape::Values << QStringList{QStringLiteral(u"対象銘柄がありません"), {}, {}, {}};
}

// Every shape carries the code, the login status and the time of the read to the second.
void TestQuoteRead::shapes() {
    QFETCH(QuoteRecord, record);
    QFETCH(ReadShape, shape);
    QFETCH(QStringList, expected);
    const QuoteRead read = ReadOf(record, DesignedPageMap(), QStringLiteral("NG"), kTime, shape);
    QCOMPARE((QStringList{read.name, read.price, read.change, read.volume}), expected);
    QCOMPARE(read.code, record.Code);
    QCOMPARE(read.login, QStringLiteral("NG"));
    QCOMPARE(read.time, kSecond);
}

void TestQuoteRead::captionsOfValues_data() {
    QTest::addColumn<QuoteRecord>("record");
    QTest::newRow("a full quote") << kFull;
    QTest::newRow("price with more after a space")
        << QuoteRecord{"7203"_code, QStringLiteral(u"トヨタ自動車"), "abcd2,850.5 (10:01) x",
                       QStringLiteral(u"前日比-12.5 (-0.44%)"), "12,000"};
    QTest::newRow("no price, no change") << QuoteRecord{"4755"_code, "n", {}, {}, "1"};
}

// A history keeps the values of good reads; the captions made from them are the list's own.
void TestQuoteRead::captionsOfValues() {
    QFETCH(QuoteRecord, record);
    QCOMPARE(CaptionsOfValues(ReadOf(record, DesignedPageMap(), "OK", kTime)),
             ReadOf(record, DesignedPageMap(), "OK", kTime, ReadShape::Captions));
}

void TestQuoteRead::timeText_data() {
    QTest::addColumn<QByteArray>("zone"); // POSIX TZ: the offset's sign is the other way round
    QTest::addColumn<QString>("expected");
    QTest::newRow("Tokyo time is nine hours ahead")
        << QByteArray("JST-9") << "2026-12-14T14:03:12+09:00";
    QTest::newRow("UTC has no offset") << QByteArray("UTC0") << "2026-12-14T05:03:12+00:00";
    QTest::newRow("behind by a half hour") << QByteArray("NST3:30") << "2026-12-14T01:33:12-03:30";
}

// Local time to the second with its offset, in the JSON line as in the record.
void TestQuoteRead::timeText() {
    QFETCH(QByteArray, zone);
    QFETCH(QString, expected);
    qputenv("TZ", zone);
    tzset();
    const QDateTime time(QDate(2026, 12, 14), QTime(14, 3, 12, 789), Qt::OffsetFromUTC, 9 * 3600);
    QCOMPARE(ReadTimeText(time), expected);
    const QJsonObject line =
        QJsonDocument::fromJson(
            QuoteReadJson(ReadOf(kFull, DesignedPageMap(), "OK", time)).toUtf8())
            .object();
    QCOMPARE(line["time"].toString(), expected);
    QCOMPARE(line["code"].toString(), QStringLiteral("4755"));
    QCOMPARE(line["price"].toString(), QStringLiteral("3,150"));
}

QTEST_GUILESS_MAIN(TestQuoteRead)
#include "tst_quote_read.moc"
