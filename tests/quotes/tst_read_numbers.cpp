// The numbers of a read: every form of a price, a change and a volume the pages write, the texts
// that are no number, and the exact decimal they become.
#include "quotes/decimal.h"
#include "quotes/read_numbers.h"

#include <QTest>

using namespace tickwin::quotes;

namespace {

// The exact decimal as text, "-" for none: a row reads as the number it should give.
QString Shown(const std::optional<Decimal>& number) {
    return number ? number->toString() : QStringLiteral("-");
}

} // namespace

class TestReadNumbers : public QObject {
    Q_OBJECT
private slots:
    void price_data();
    void price();
    void change_data();
    void change();
    void volume_data();
    void volume();
    void decimalText_data();
    void decimalText();
};

// Catches: the grouping pattern accepting "31,50" (a misplaced comma read as 3150); places
// beyond four silently cut ("0.00005" read as 0); a trailing mark ignored ("3,150 特" read as a
// price); the digit limit off by one.
void TestReadNumbers::price_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("number");
    QTest::newRow("grouped, with the caption's leading space") << " 3,150"
                                                               << "3150";
    QTest::newRow("a decimal point and thousands separators") << "2,871.5"
                                                              << "2871.5";
    QTest::newRow("millions grouped in threes") << "1,234,567"
                                                << "1234567";
    QTest::newRow("ungrouped") << "152"
                               << "152";
    QTest::newRow("four places") << "0.0001"
                                 << "0.0001";
    QTest::newRow("five places are not exact here") << "0.00005"
                                                    << "-";
    QTest::newRow("thirty digits, the most") << QString(30, u'9') << QString(30, u'9');
    QTest::newRow("thirty-one digits") << QString(31, u'9') << "-";
    QTest::newRow("an empty read") << ""
                                   << "-";
    QTest::newRow("no trade yet") << "---"
                                  << "-";
    QTest::newRow("the unavailable mark") << QStringLiteral(u" 取得不可") << "-";
    QTest::newRow("a special quote mark after it") << QStringLiteral(u"3,150 特") << "-";
    QTest::newRow("a sign is no price") << "-150"
                                        << "-";
    QTest::newRow("a misplaced comma") << "31,50"
                                       << "-";
    QTest::newRow("a point with no places") << "3150."
                                            << "-";
}

void TestReadNumbers::price() {
    QFETCH(QString, text);
    QFETCH(QString, number);
    QCOMPARE(Shown(PriceNumber(text)), number);
}

// Catches: the percentage's sign dropped ("-40 (-3.41%)" giving +3.41); an unsigned rise taken
// as one; a rise with a falling percentage believed; text after the parentheses ignored.
void TestReadNumbers::change_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("percent");
    QTest::newRow("a rise with its percentage") << "+15 (+0.48%)"
                                                << "15"
                                                << "0.48";
    QTest::newRow("a fall with its percentage") << "-40 (-3.41%)"
                                                << "-40"
                                                << "-3.41";
    QTest::newRow("no change") << "0 (0.00%)"
                               << "0"
                               << "0";
    QTest::newRow("a grouped decimal change") << "+1,234.5 (+12.05%)"
                                              << "1234.5"
                                              << "12.05";
    QTest::newRow("a small rise rounds to no percent") << "+1 (0.00%)"
                                                       << "1"
                                                       << "0";
    QTest::newRow("no percentage") << "+15"
                                   << "15"
                                   << "-";
    QTest::newRow("spaces inside the parentheses") << "-4 ( -2.56 % )"
                                                   << "-4"
                                                   << "-2.56";
    QTest::newRow("a rise must carry its sign") << "15 (+0.48%)"
                                                << "-"
                                                << "-";
    QTest::newRow("signs that disagree") << "+15 (-0.48%)"
                                         << "-"
                                         << "-";
    QTest::newRow("a percentage without its sign") << "+15 (0.48%)"
                                                   << "-"
                                                   << "-";
    QTest::newRow("text after the parentheses") << "+15 (+0.48%) x"
                                                << "-"
                                                << "-";
    QTest::newRow("an open parenthesis") << "+15 (+0.48%"
                                         << "-"
                                         << "-";
    QTest::newRow("no change read") << "---"
                                    << "-"
                                    << "-";
    QTest::newRow("empty") << ""
                           << "-"
                           << "-";
}

void TestReadNumbers::change() {
    QFETCH(QString, text);
    QFETCH(QString, amount);
    QFETCH(QString, percent);
    const ChangeNumbers numbers = ChangeNumber(text);
    QCOMPARE(Shown(numbers.amount), amount);
    QCOMPARE(Shown(numbers.percent), percent);
}

// Catches: a volume with a decimal point accepted (shares are whole).
void TestReadNumbers::volume_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("number");
    QTest::newRow("grouped") << "1,234,500"
                             << "1234500";
    QTest::newRow("none traded") << "0"
                                 << "0";
    QTest::newRow("shares are whole") << "1,234.5"
                                      << "-";
    QTest::newRow("a dash") << "-"
                            << "-";
}

void TestReadNumbers::volume() {
    QFETCH(QString, text);
    QFETCH(QString, number);
    QCOMPARE(Shown(VolumeNumber(text)), number);
}

// The plain form a history file keeps gives the same number back. Catches: the places written
// without their leading zeros ("0.0005" as "0.5"); the sign lost on a value above -1.
void TestReadNumbers::decimalText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("units");
    QTest::newRow("whole") << "2450" << qint64(24500000);
    QTest::newRow("a leading zero in the places") << "0.0005" << qint64(5);
    QTest::newRow("negative below one") << "-0.25" << qint64(-2500);
    QTest::newRow("a decimal") << "-3.41" << qint64(-34100);
}

void TestReadNumbers::decimalText() {
    QFETCH(QString, text);
    QFETCH(qint64, units);
    const std::optional<Decimal> number = DecimalFromText(text);
    QVERIFY(number.has_value());
    QCOMPARE(qint64(number->units()), units);
    QCOMPARE(number->toString(), text);
}

QTEST_GUILESS_MAIN(TestReadNumbers)
#include "tst_read_numbers.moc"
