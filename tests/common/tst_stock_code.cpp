// The one rule for a stock code: which texts are codes, and the form they travel in.

#include "common/stock_code.h"

#include <QTest>

using namespace tickwin::common;

// Makes StockCode usable as a test data column, which addColumn and QFETCH need below. The macro
// has to stand outside every namespace and before that first use.
Q_DECLARE_METATYPE(tickwin::common::StockCode)

class StockCodeTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row that one adds.
    void canonicalCode_data();
    void canonicalCode();
    void enteringTexts_data();
    void enteringTexts();
    void codeLetters();
};

void StockCodeTest::canonicalCode_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("canonical"); // empty: not a code

    QTest::newRow("four digits") << "4755"
                                 << "4755";
    // The zero is part of the code, so the text must not pass through a number on its way.
    QTest::newRow("a leading zero stays") << "0123"
                                          << "0123";
    QTest::newRow("all zeros") << "0000"
                               << "0000";
    QTest::newRow("letter in the 4th place") << "130A"
                                             << "130A";
    QTest::newRow("letter in the 2nd place") << "1A00"
                                             << "1A00";
    QTest::newRow("letters in both places") << "9Y9Y"
                                            << "9Y9Y";
    QTest::newRow("lower case is taken as upper") << "130a"
                                                  << "130A";
    QTest::newRow("lower case in the 2nd place") << "1x00"
                                                 << "1X00";
    // Letters fit only the 2nd and 4th places: 130A and 1A00 are codes, 13A0 is not.
    QTest::newRow("letter in the 3rd place") << "13A0"
                                             << "";
    QTest::newRow("letter in the 1st place") << "A300"
                                             << "";
    // 0123 and 0000 are codes, so a leading 0 is refused only when a letter follows: 030A has its
    // letter in a permitted place and still fails.
    QTest::newRow("a letter code never starts with 0") << "030A"
                                                       << "";
    QTest::newRow("B is never used") << "130B"
                                     << "";
    QTest::newRow("E is never used") << "1E00"
                                     << "";
    QTest::newRow("I, O, Q, V, Z are never used") << "130I"
                                                  << "";
    QTest::newRow("O looks like a zero") << "13OO"
                                         << "";
    QTest::newRow("Z looks like a two") << "1Z00"
                                        << "";
    QTest::newRow("letters only") << "abcd"
                                  << "";
    QTest::newRow("three digits") << "475"
                                  << "";
    QTest::newRow("five digits") << "47555"
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
    // Four characters long, so a check of the length alone would let it through.
    QTest::newRow("a space inside") << "47 5"
                                    << "";
    // Unicode counts these as digits, so QChar::isDigit() would accept them; only ASCII 0 to 9 may
    // pass.
    QTest::newRow("full-width digits") << u"４７５５"_qs << "";
    QTest::newRow("full-width letter") << u"130Ａ"_qs << "";
    // Also four characters, and toInt() would read it as 475.
    QTest::newRow("sign") << "+475"
                          << "";
}

void StockCodeTest::canonicalCode() {
    QFETCH(QString, text);
    QFETCH(QString, canonical);
    // FromText gives no value for a refused text and CodeText turns that into an empty string, so
    // one comparison covers both outcomes: "130a" gives "130A", "13A0" gives "".
    QCOMPARE(CodeText(StockCode::FromText(text)), canonical);
}

// Each place a code enters makes the same value, whatever case it came in: the code equals the
// one written in the source, its text is the canonical one and its number what the list shows.
void StockCodeTest::enteringTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<StockCode>("code");
    QTest::addColumn<QString>("canonical");
    // -1 can stand for none because 0 is a real number here, that of "0000".
    QTest::addColumn<int>("number"); // -1: none, a letter code

    QTest::newRow("a code box's four digits") << "4755"
                                              << "4755"_code
                                              << "4755" << 4755;
    // Text and number differ here: the text keeps its zero, the number is 123.
    QTest::newRow("a stored box with a leading zero") << "0123"
                                                      << "0123"_code
                                                      << "0123" << 123;
    QTest::newRow("a command-line letter code") << "130A"
                                                << "130A"_code
                                                << "130A" << -1;
    QTest::newRow("a settings member in lower case") << "130a"
                                                     << "130A"_code
                                                     << "130A" << -1;
    QTest::newRow("a letter in the 2nd place") << "1x0a"
                                               << "1X0A"_code
                                               << "1X0A" << -1;
    // Catches a number of 0 taken for no number.
    QTest::newRow("all zeros") << "0000"
                               << "0000"_code
                               << "0000" << 0;
}

void StockCodeTest::enteringTexts() {
    QFETCH(QString, text);
    QFETCH(StockCode, code);
    QFETCH(QString, canonical);
    QFETCH(int, number);
    const std::optional<StockCode> made = StockCode::FromText(text);
    // Has to come first: a failed QVERIFY leaves the function, so the lines below never
    // dereference an empty optional.
    QVERIFY(made);
    QVERIFY(*made == code);
    QCOMPARE(made->text(), canonical);
    QCOMPARE(made->number().value_or(-1), number);
    // Equal codes must hash alike, or a QHash keyed by code would miss an entry.
    QCOMPARE(qHash(*made), qHash(code));
    // What a code's text makes again is the same code: the text is the travelling form.
    QVERIFY(StockCode::FromText(made->text()) == made);
}

// Nineteen letters: A to Z without the seven that look or sound like digits.
void StockCodeTest::codeLetters() {
    QString expected;
    // Builds the expected letters without using kCodeLetters: 26 less the 7 skipped leaves 19, in
    // alphabetical order, which the comparison below also checks.
    for (char c = 'A'; c <= 'Z'; ++c) {
        if (!QByteArray("BEIOQVZ").contains(c))
            expected += QChar(c);
    }
    QCOMPARE(kCodeLetters.toString(), expected);
    QCOMPARE(kCodeLetters.size(), 19);
    for (QChar c : expected) {
        QVERIFY(IsCodeLetter(c));
        // Lower case counts as well, in line with FromText taking "130a".
        QVERIFY(IsCodeLetter(c.toLower()));
    }
    // Besides the unused letters in both cases and a digit, this tries @ and [, the ASCII
    // neighbours of A and Z, to catch a range check that is off by one.
    for (QChar c : QStringLiteral("BEIOQVZbeioqvz0@[")) {
        QVERIFY2(!IsCodeLetter(c), qPrintable(QString(c)));
    }
}

// No application object is created, so a test added here cannot rely on an event loop.
QTEST_APPLESS_MAIN(StockCodeTest)
#include "tst_stock_code.moc"
