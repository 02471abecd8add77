// The one rule for a stock code: which texts are codes, and the form they travel in.

#include "common/stock_code.h"

#include <QTest>

using namespace tickwin::common;

// Feeds a table of texts to CanonicalCode and CodeKeyText, and checks the set of letters a code
// may use. Qt Test runs canonicalCode once for each row of canonicalCode_data; a row pairs an
// input with its canonical form, or with an empty text when the input is to be refused.
// codeLetters builds the permitted letters independently and compares them with kCodeLetters and
// IsCodeLetter. The tests share no state, so each can run alone.
class StockCodeTest : public QObject {
    Q_OBJECT
private slots:
    void canonicalCode_data();
    void canonicalCode();
    void codeLetters();
};

void StockCodeTest::canonicalCode_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("canonical"); // empty: not a code

    QTest::newRow("four digits") << "4755"
                                 << "4755";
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
    QTest::newRow("letter in the 3rd place") << "13A0"
                                             << "";
    QTest::newRow("letter in the 1st place") << "A300"
                                             << "";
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
    QTest::newRow("a space inside") << "47 5"
                                    << "";
    // Four characters, so the length does not refuse them. QChar::isDigit accepts full-width
    // digits, so a check by it alone would fail this row.
    QTest::newRow("full-width digits") << u"４７５５"_qs << "";
    QTest::newRow("full-width letter") << u"130Ａ"_qs << "";
    // QString::toInt reads a leading sign, so parsing the text as a number would take it for 475.
    QTest::newRow("sign") << "+475"
                          << "";
}

void StockCodeTest::canonicalCode() {
    QFETCH(QString, text);
    QFETCH(QString, canonical);
    const std::optional<QString> code = CanonicalCode(text);
    QCOMPARE(code.value_or(QString()), canonical);
    // A refused text still has a key, its upper-case form: abcd gives ABCD, while 130a gives its
    // code, 130A.
    QCOMPARE(CodeKeyText(text), canonical.isEmpty() ? text.toUpper() : canonical);
}

// Nineteen letters: A to Z without the seven that look or sound like digits.
void StockCodeTest::codeLetters() {
    QString expected;
    for (char c = 'A'; c <= 'Z'; ++c) {
        if (!QByteArray("BEIOQVZ").contains(c))
            expected += QChar(c);
    }
    QCOMPARE(kCodeLetters.toString(), expected);
    QCOMPARE(kCodeLetters.size(), 19);
    for (QChar c : expected) {
        QVERIFY(IsCodeLetter(c));
        QVERIFY(IsCodeLetter(c.toLower()));
    }
    // @ and [ are the ASCII neighbours of A and Z, so a range check off by one at either end fails
    // here.
    for (QChar c : QStringLiteral("BEIOQVZbeioqvz0@[")) {
        QVERIFY2(!IsCodeLetter(c), qPrintable(QString(c)));
    }
}

QTEST_APPLESS_MAIN(StockCodeTest)
#include "tst_stock_code.moc"
