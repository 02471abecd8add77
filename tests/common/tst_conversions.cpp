// Text to number: the notations accepted, rounding halves to even, ranges; and numbers back to
// the text the settings file keeps.

#include "common/conversions.h"

#include <QTest>

using namespace tickwin::common;

// Feeds tables of text and floats through the number conversions and compares the results exactly.
// Qt Test runs each _data slot first, then calls the slot of the same name once per row, so the
// columns are the only path from a table to its check. One integer table drives four functions
// together, which holds them to the same view of what counts as a number. The optional types are
// declared as metatypes because QFETCH looks up each column by its type.
Q_DECLARE_METATYPE(std::optional<qint16>)
Q_DECLARE_METATYPE(std::optional<qint32>)

namespace {
// Typed empties, because a streamed cell must have the column's exact type and a bare std::nullopt
// has a type of its own.
constexpr std::optional<qint16> kNo16 = std::nullopt;
constexpr std::optional<qint32> kNo32 = std::nullopt;
constexpr qint32 kMax = std::numeric_limits<qint32>::max();
constexpr qint32 kMin = std::numeric_limits<qint32>::min();
} // namespace

class ConversionsTest : public QObject {
    Q_OBJECT
private slots:
    void integers_data();
    void integers();
    void single_data();
    void single();
    void singleToText_data();
    void singleToText();
};

void ConversionsTest::integers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<std::optional<qint16>>("int16");
    QTest::addColumn<std::optional<qint32>>("int32");
    QTest::addColumn<std::optional<qint32>>("clamped");

    // For numbers that fit 32 bits after rounding: int32 and clamped agree, and int16 is set only
    // if the rounded value fits. "32767.5" passes 32768 here, so its int16 cell is empty.
    const auto number = [](const char* name, const QString& text, qint32 value) {
        QTest::newRow(name) << text << true
                            << (value >= -32768 && value <= 32767
                                    ? std::optional<qint16>(static_cast<qint16>(value))
                                    : kNo16)
                            << std::optional<qint32>(value) << std::optional<qint32>(value);
    };
    // Clamping helps only numbers out of range, so text that is no number leaves the clamped cell
    // empty too.
    const auto refused = [](const char* name, const QString& text) {
        QTest::newRow(name) << text << false << kNo16 << kNo32 << kNo32;
    };
    number("1.5 rounds up to even", "1.5", 2);
    number("2.5 rounds down to even", "2.5", 2);
    number("-0.5 to zero", "-0.5", 0);
    number("-1.5", "-1.5", -2);
    // The nearest double to this text is exactly 2.5, which would round to 2. Getting 3 needs the
    // digits beyond double precision.
    number("just above a half", "2.5000000000000001", 3);
    number("just below a half", "2.4999999", 2);
    number("surrounding spaces", " 12 ", 12);
    number("plus sign", "+3", 3);
    number("point at the end", "1.", 1);
    number("point at the start", ".5", 0);
    number("negative point at the start", "-.51", -1);
    number("leading zeros", "0005940", 5940);
    number("zero", "0", 0);
    number("int16 top", "32767", 32767);
    number("int16 bottom", "-32768", -32768);
    number("int16 top exceeded by rounding", "32767.5", 32768);
    number("above int16", "32768", 32768);
    number("int32 top", "2147483647", kMax);
    number("int32 bottom", "-2147483648", kMin);
    refused("space only", " ");
    refused("empty", "");
    refused("exponent", "1e3");
    refused("full-width digits", u"１２"_qs);
    refused("two points", "1.2.3");
    refused("point only", ".");
    refused("sign only", "-");
    refused("space after the sign", "- 1");
    refused("inner space", "1 000");
    refused("thousands separator", "1,000");
    refused("trailing letters", "12a");
    // Spaces around a number are accepted, a tab is not, so a general whitespace trim would break
    // this row.
    refused("tab", "\t12");
    refused("hexadecimal", "&H10");
    // The rows from here spell out their cells, because int32 is empty while clamped holds the
    // nearest end.
    QTest::newRow("above int32") << "2147483648" << true << kNo16 << kNo32
                                 << std::optional<qint32>(kMax);
    // The tie goes to the even 2147483648, one above kMax, so the range has to be checked after
    // rounding.
    QTest::newRow("int32 top exceeded by rounding")
        << "2147483647.5" << true << kNo16 << kNo32 << std::optional<qint32>(kMax);
    QTest::newRow("below int32") << "-2147483649" << true << kNo16 << kNo32
                                 << std::optional<qint32>(kMin);
    QTest::newRow("far above int32")
        << "99999999999999999999999999.9" << true << kNo16 << kNo32 << std::optional<qint32>(kMax);
}

void ConversionsTest::integers() {
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QFETCH(std::optional<qint16>, int16);
    QFETCH(std::optional<qint32>, int32);
    QFETCH(std::optional<qint32>, clamped);
    QCOMPARE(IsNumericText(text), numeric);
    QCOMPARE(ToInt16(text), int16);
    QCOMPARE(ToInt32(text), int32);
    QCOMPARE(ToInt32Clamped(text), clamped);
}

void ConversionsTest::single_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<float>("value");
    QTest::newRow("position") << "5940" << true << 5940.0f;
    QTest::newRow("negative with spaces") << " -120 " << true << -120.0f;
    QTest::newRow("fraction") << "1.25" << true << 1.25f;
    QTest::newRow("point at the start") << ".5" << true << 0.5f;
    QTest::newRow("exponent") << "1e3" << false << 0.0f;
    QTest::newRow("text") << "not found" << false << 0.0f;
    // 1 with 40 zeros is above the largest float, about 3.4e38, and must give no value rather than
    // infinity.
    QTest::newRow("beyond single range") << "1" + QString(40, u'0') << false << 0.0f;
}

void ConversionsTest::single() {
    QFETCH(QString, text);
    QFETCH(bool, converts);
    QFETCH(float, value);
    const std::optional<float> result = ToSingle(text);
    // A failed QCOMPARE returns from the slot, so the dereference below is reached only when a
    // value exists.
    QCOMPARE(result.has_value(), converts);
    if (converts)
        QCOMPARE(*result, value);
}

void ConversionsTest::singleToText_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 5940.0f << "5940";
    QTest::newRow("negative whole") << -120.0f << "-120";
    QTest::newRow("zero") << 0.0f << "0";
    QTest::newRow("negative zero") << -0.0f << "0";
    QTest::newRow("half") << 1.5f << "1.5";
    QTest::newRow("tenth") << 0.1f << "0.1";
    QTest::newRow("seven digits") << 3.14159265f << "3.141593";
    // The float holds 12345678 exactly, but the text keeps seven significant digits and fills up
    // with a zero.
    QTest::newRow("large whole, seven digits") << 12345678.0f << "12345680";
    QTest::newRow("very large, no exponent") << 1e10f << "10000000000";
    QTest::newRow("very small, no exponent") << 0.00001234f << "0.00001234";
}

void ConversionsTest::singleToText() {
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(SingleToText(value), text);
    // Checks only that the text converts back, not that it gives the same float: "12345680" is not
    // 12345678. An exponent would fail here, as ToSingle refuses "1e3".
    QVERIFY(ToSingle(text).has_value());
}

QTEST_GUILESS_MAIN(ConversionsTest)
#include "tst_conversions.moc"
