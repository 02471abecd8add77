// What the Run command makes of the code boxes and the translucency text.
#include "common/code_boxes.h"
#include "quotes/run_inputs.h"

#include <QTest>

using tickwin::quotes::CheckCodes;
using tickwin::quotes::CodeProblem;
using tickwin::quotes::CodeWidthMessage;
using tickwin::quotes::TranslucencyPercent;

using Codes = tickwin::common::CodeTexts;
// QTest stores each data cell in a QVariant, so both column types of codes_data need a meta-type.
Q_DECLARE_METATYPE(Codes)
Q_DECLARE_METATYPE(std::optional<CodeProblem>)

class TestRunInputs : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with its table by the _data suffix and runs the slot once per row.
    void codes_data();
    void codes();
    void translucency_data();
    void translucency();
};

// An optional without a value means the codes are accepted. Boxes count from 1, and texts left out
// of the braces are empty.
void TestRunInputs::codes_data() {
    QTest::addColumn<Codes>("codes");
    QTest::addColumn<std::optional<CodeProblem>>("problem");

    // Box 0 stands for the texts as a whole, as no single box is at fault.
    QTest::newRow("all empty")
        << Codes{}
        << std::optional<CodeProblem>(CodeProblem{
               QStringLiteral(u"銘柄コードが一つも入力されていません。確認して下さい。"), 0});
    // The lowest faulty box wins, and the empty box 2 before it is passed over.
    QTest::newRow("box 3 three digits, box 6 five: box 3 named")
        << Codes{"4755", "", "123", "", "", "12345"}
        << std::optional<CodeProblem>(CodeProblem{
               QStringLiteral(u"銘柄 3 のコードが4桁ではありません。確認して下さい。"), 3});
    // Width counts bytes, not characters: 4 digits of 2 bytes each make 8, not 4.
    QTest::newRow("four full-width digits are 8 bytes")
        << Codes{"", "", "", "", "", "", "", QStringLiteral(u"４７５５")}
        << std::optional<CodeProblem>(CodeProblem{CodeWidthMessage(8), 8});
    // Four bytes wide is not enough: a text of the right width that is no code is refused
    // rather than read as code 0.
    QTest::newRow("two full-width digits are 4 bytes, but no code")
        << Codes{QStringLiteral(u"４７")}
        << std::optional<CodeProblem>(CodeProblem{CodeWidthMessage(1), 1});
    // The space fills the fourth place but is not trimmed, unlike the spaces around a translucency
    // text.
    QTest::newRow("a space is no digit")
        << Codes{"475 "} << std::optional<CodeProblem>(CodeProblem{CodeWidthMessage(1), 1});
    QTest::newRow("box 1 empty, box 2 filled") << Codes{"", "4755"} << std::optional<CodeProblem>();
    // The same code in two boxes, differing only in case, is no problem either.
    QTest::newRow("letter codes, one pasted in lower case")
        << Codes{"130A", "1A00", "130a", "0123"} << std::optional<CodeProblem>();
    // Box 5 is wrong too, but box 4 comes first.
    QTest::newRow("letters in box 4 that no code has")
        << Codes{"130A", "4755", "", "abcd", "130B"}
        << std::optional<CodeProblem>(CodeProblem{CodeWidthMessage(4), 4});
    QTest::newRow("B is never a code letter")
        << Codes{"", "", "130B"} << std::optional<CodeProblem>(CodeProblem{CodeWidthMessage(3), 3});
    QTest::newRow("five bytes in box 1")
        << Codes{"47555", "4755"}
        << std::optional<CodeProblem>(CodeProblem{CodeWidthMessage(1), 1});
}

void TestRunInputs::codes() {
    QFETCH(Codes, codes);
    QFETCH(std::optional<CodeProblem>, problem);
    const std::optional<CodeProblem> found = CheckCodes(codes);
    // QCOMPARE leaves the function on a mismatch, so found holds a value wherever it is
    // dereferenced below.
    QCOMPARE(found.has_value(), problem.has_value());
    if (problem) {
        QCOMPARE(found->message, problem->message);
        QCOMPARE(found->box, problem->box);
    }
}

void TestRunInputs::translucency_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint16>("percent");
    // The cast matters: a cell's type must match its column's, and a bare 80 is an int.
    QTest::newRow("80 is taken as it is") << "80" << qint16(80);
    QTest::newRow("0 is taken as it is") << "0" << qint16(0);
    QTest::newRow("100 is taken as it is") << "100" << qint16(100);
    // 50.5 lies midway between 50 and 51, and the even neighbour is taken.
    QTest::newRow("a half rounds to even") << "50.5" << qint16(50);
    QTest::newRow("spaces around the number are ignored") << " 30 " << qint16(30);
    QTest::newRow("an empty box falls back to 80") << "" << qint16(80);
    QTest::newRow("letters fall back to 80") << "abc" << qint16(80);
    // Out of range means the default, not the nearest limit: 101 gives 80, not 100.
    QTest::newRow("above 100 falls back to 80") << "101" << qint16(80);
    QTest::newRow("a negative number falls back to 80") << "-1" << qint16(80);
    // 40000 is above the qint16 maximum of 32767.
    QTest::newRow("a number beyond 16 bits falls back to 80") << "40000" << qint16(80);
}

void TestRunInputs::translucency() {
    QFETCH(QString, text);
    QFETCH(qint16, percent);
    QCOMPARE(TranslucencyPercent(text), percent);
}

QTEST_GUILESS_MAIN(TestRunInputs)
#include "tst_run_inputs.moc"
