// A holding: its stored form and what it is worth at a read, as the tooltip, the holdings window
// and tickwin-cli show it.
#include "holdings/holding.h"
#include "holdings/holding_figures.h"
#include "holdings/holding_text.h"
#include "quotes/read_numbers.h"

#include <QTest>

using namespace tickwin::holdings;
using tickwin::quotes::Decimal;
using namespace Qt::StringLiterals;

class TestHolding : public QObject {
    Q_OBJECT
private slots:
    void storedForm_data();
    void storedForm();
    void figures_data();
    void figures();
    void totals();
    void tipLines_data();
    void tipLines();
};

// Catches: the share limit off by one either way; a short position refused; a zero or negative
// cost let through; a cost with five places rounded instead of refused; "1,000" read as 1.
void TestHolding::storedForm_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written"); // empty: no holding
    QTest::addColumn<QString>("problem");
    QTest::newRow("shares and a cost with a decimal") << "100 2450.5"
                                                      << "100 2450.5"
                                                      << "";
    QTest::newRow("a short position") << "-100 2450.5"
                                      << "-100 2450.5"
                                      << "";
    QTest::newRow("needless zeros and spaces") << "  100   2450.50 "
                                               << "100 2450.5"
                                               << "";
    QTest::newRow("the most shares") << "1000000000 1"
                                     << "1000000000 1"
                                     << "";
    QTest::newRow("the most shares short") << "-1000000000 1"
                                           << "-1000000000 1"
                                           << "";
    QTest::newRow("one share more") << "1000000001 1"
                                    << ""
                                    << "SHARES is at most 1000000000 either way";
    QTest::newRow("the highest cost") << "1 99999999.9999"
                                      << "1 99999999.9999"
                                      << "";
    QTest::newRow("a cost of a hundred million") << "1 100000000"
                                                 << ""
                                                 << "COST is below 100000000";
    QTest::newRow("the smallest cost") << "1 0.0001"
                                       << "1 0.0001"
                                       << "";
    QTest::newRow("five places") << "1 0.00001"
                                 << ""
                                 << "COST is yen with at most four decimals, such as 2450.5";
    QTest::newRow("a cost of nothing") << "1 0"
                                       << ""
                                       << "COST is above 0";
    QTest::newRow("a negative cost") << "1 -5"
                                     << ""
                                     << "COST is above 0";
    QTest::newRow("no shares") << "0 5"
                               << ""
                               << "SHARES of 0 is no holding";
    QTest::newRow("grouped shares")
        << "1,000 5"
        << ""
        << "SHARES is a whole number, such as 100 or -100 for a short position";
    QTest::newRow("only shares")
        << "100"
        << ""
        << "a holding is SHARES and COST with a space between, such as '100 2450.5'";
    QTest::newRow("three words")
        << "100 5 6"
        << ""
        << "a holding is SHARES and COST with a space between, such as '100 2450.5'";
}

void TestHolding::storedForm() {
    QFETCH(QString, text);
    QFETCH(QString, written);
    QFETCH(QString, problem);
    const std::optional<Holding> holding = ParseHolding(text);
    QCOMPARE(holding ? FormatHolding(*holding) : QString(), written);
    QCOMPARE(HoldingProblem(text), problem);
}

// Each row as the tooltip and the window show it. Catches: a short position's gain with the
// wrong sign (price - cost not times negative shares); rounding toward zero ("-0.5" as "0");
// the percentage against a negative cost basis turning its sign; a product that no longer fits
// wrapped round instead of shown unavailable; a day's gain made from the price; a percentage
// cut instead of rounded (66.666 as 66.66).
void TestHolding::figures_data() {
    QTest::addColumn<QString>("holding");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("shown"); // value, gain, gain %, day's gain
    QTest::newRow("a long position, a price with a point and separators")
        << "100 2450.5"
        << "2,871.5"
        << "+15 (+0.48%)" << QStringList{"287,150", "+42,100", "+17.18%", "+1,500"};
    QTest::newRow("a short position gains as the price falls")
        << "-200 1000.25"
        << "950"
        << "-40 (-3.41%)" << QStringList{"-190,000", "+10,050", "+5.02%", "+8,000"};
    QTest::newRow("a cost with four places")
        << "3 0.3333"
        << "1"
        << "0 (0.00%)" << QStringList{"3", "+2", "+200.03%", "0"};
    QTest::newRow("half a yen lost rounds away from zero")
        << "1 1.5"
        << "1"
        << "-0.5" << QStringList{"1", "-1", "-33.33%", "-1"};
    QTest::newRow("two thirds up rounds its percentage up")
        << "3 1.5"
        << "2.5"
        << "+1" << QStringList{"8", "+3", "+66.67%", "+3"};
    QTest::newRow("an unreadable price")
        << "100 2450.5"
        << "---"
        << "+15 (+0.48%)" << QStringList{kNotKnown, kNotKnown, kNotKnown, "+1,500"};
    QTest::newRow("an unreadable change")
        << "100 2450.5"
        << "2,450.5"
        << "---" << QStringList{"245,050", "0", "0.00%", kNotKnown};
    QTest::newRow("the largest holding at its cost")
        << "1000000000 99999999.9999"
        << "99,999,999.9999"
        << "0 (0.00%)" << QStringList{"99,999,999,999,900,000", "0", "0.00%", "0"};
    QTest::newRow("the largest that fits")
        << "1000000000 1" << QString(25, u'9') << "0"
        << QStringList{"9,999,999,999,999,999,999,999,999,000,000,000",
                       "+9,999,999,999,999,999,999,999,998,000,000,000", kNotKnown, "0"};
    QTest::newRow("one past: the value does not fit")
        << "1000000000 1" << QString(26, u'9') << "+1"
        << QStringList{kNotKnown, kNotKnown, kNotKnown, "+1,000,000,000"};
}

void TestHolding::figures() {
    QFETCH(QString, holding);
    QFETCH(QString, price);
    QFETCH(QString, change);
    QFETCH(QStringList, shown);
    const std::optional<Holding> held = ParseHolding(holding);
    QVERIFY(held.has_value());
    const HoldingFigures figures =
        FiguresOf(*held, tickwin::quotes::NumbersOfTexts(price, change, QString()));
    QCOMPARE((QStringList{YenText(figures.value), SignedYenText(figures.gain),
                          PercentText(figures.gainPercent), SignedYenText(figures.dayGain)}),
             shown);
}

// Two codes read, one not: the total is of the two and says one is left out; a change not read
// leaves the day's total unknown. Catches: an unread code counted as worth nothing; the left-out
// count not kept.
void TestHolding::totals() {
    const auto row = [](const char* holding, const char* price, const char* change) {
        return FiguresOf(*ParseHolding(QString::fromLatin1(holding)),
                         tickwin::quotes::NumbersOfTexts(QString::fromLatin1(price),
                                                         QString::fromLatin1(change), QString()));
    };
    const HoldingTotals totals =
        TotalsOf({row("100 2450.5", "2,871.5", "+15 (+0.48%)"),
                  row("-200 1000.25", "950", "-40 (-3.41%)"), row("300 10", "---", "+1 (+1.00%)")});
    QCOMPARE(YenText(totals.value), QStringLiteral("97,150"));
    QCOMPARE(SignedYenText(totals.gain), QStringLiteral("+52,150"));
    QCOMPARE(SignedYenText(totals.dayGain), QStringLiteral("+9,500"));
    QCOMPARE(totals.leftOut, 1);

    const HoldingTotals partial = TotalsOf({row("100 2450.5", "2,871.5", "---")});
    QCOMPARE(YenText(partial.value), QStringLiteral("287,150"));
    QCOMPARE(SignedYenText(partial.dayGain), kNotKnown);
    QCOMPARE(partial.leftOut, 0);
}

// Catches: a line computed from an unread price instead of saying so; the yen sign after
// "取得不可"; a short position's shares shown without their minus.
void TestHolding::tipLines_data() {
    QTest::addColumn<QString>("holding");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("a read price") << "1000 2450.5"
                                  << "2,871.5"
                                  << "+15 (+0.48%)"
                                  << QStringList{u"保有 1,000株 平均取得単価 2,450.5円"_s,
                                                 u"評価額 2,871,500円"_s,
                                                 u"損益 +421,000円 (+17.18%)"_s,
                                                 u"前日比損益 +15,000円"_s};
    QTest::newRow("a short position, nothing read")
        << "-100 950"
        << ""
        << ""
        << QStringList{u"保有 -100株 平均取得単価 950円"_s, u"評価額 取得不可"_s,
                       u"損益 取得不可"_s, u"前日比損益 取得不可"_s};
}

void TestHolding::tipLines() {
    QFETCH(QString, holding);
    QFETCH(QString, price);
    QFETCH(QString, change);
    QFETCH(QStringList, lines);
    const Holding held = *ParseHolding(holding);
    QCOMPARE(HoldingTipLines(
                 held, FiguresOf(held, tickwin::quotes::NumbersOfTexts(price, change, QString()))),
             lines);
}

QTEST_GUILESS_MAIN(TestHolding)
#include "tst_holding.moc"
