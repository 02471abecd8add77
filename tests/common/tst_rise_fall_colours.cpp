// The colours of a rise and a fall: which colour a mode gives a direction, the contrast measure,
// and the shade that keeps a colour readable on the user's background.
#include "common/rise_fall_colours.h"

#include <QTest>

using namespace tickwin::common;

// QFETCH takes each column's value out of a QVariant, so both enums are declared as metatypes; the
// macro has to stand at global scope, outside every namespace.
Q_DECLARE_METATYPE(tickwin::common::RiseFallMode)
Q_DECLARE_METATYPE(tickwin::common::PriceDirection)

namespace {
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kBlack(0, 0, 0);
// The first start's value cells (GLabelColor 8893918): a light tan.
const QColor kTan(222, 181, 135);
// Dark enough that only a lighter shade can reach a ratio of 3: black on it gives about 2.0, white
// about 10.4. The tan is the opposite case, with about 1.9 for white and 11.1 for black.
const QColor kDarkGrey(64, 64, 64);
} // namespace

// Qt Test pairs slots by name: it runs the one ending in _data first, then calls its partner once
// for each row, so a renamed slot needs its partner renamed too.
class TestRiseFallColours : public QObject {
    Q_OBJECT
private slots:
    void contrast_data();
    void contrast();
    void readableShade_data();
    void readableShade();
    void directionColour_data();
    void directionColour();
    void mark_data();
    void mark();
};

void TestRiseFallColours::contrast_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    // The measure's upper end: (1 + 0.05) / (0 + 0.05) = 21. Swapping the two colours must not
    // turn it into 1/21, which the next row checks.
    QTest::newRow("black on white") << kBlack << kWhite << 21.0;
    QTest::newRow("white on black, the same") << kWhite << kBlack << 21.0;
    QTest::newRow("a colour on itself") << kTan << kTan << 1.0;
    QTest::newRow("#777 on white, WCAG's own example")
        << QColor(0x77, 0x77, 0x77) << kWhite << 4.48;
}

void TestRiseFallColours::contrast() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // Rounded to two decimals because the expected values are written so: #777 on white measures
    // about 4.478, which becomes 447.8, then 448, then 4.48.
    QCOMPARE(std::round(ContrastRatio(a, b) * 100) / 100, ratio);
}

void TestRiseFallColours::readableShade_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QString>("expected"); // "same", "darker" or "lighter"
    QTest::newRow("red on white stands out already") << kRiseFallRed << kWhite << "same";
    QTest::newRow("green on white stands out already") << kRiseFallGreen << kWhite << "same";
    QTest::newRow("red on black stands out already") << kRiseFallRed << kBlack << "same";
    QTest::newRow("red on the first start's tan: darker") << kRiseFallRed << kTan << "darker";
    QTest::newRow("green on the tan: darker") << kRiseFallGreen << kTan << "darker";
    QTest::newRow("red on dark grey: lighter") << kRiseFallRed << kDarkGrey << "lighter";
    QTest::newRow("green on dark grey: lighter") << kRiseFallGreen << kDarkGrey << "lighter";
    // The ratio starts at 1 here, so the colour has to move, and the row fixes which way. The hue
    // check in readableShade() skips this row, as its colour and background are equal.
    QTest::newRow("red on red: towards white, which stands out more")
        << kRiseFallRed << kRiseFallRed << "lighter";
}

void TestRiseFallColours::readableShade() {
    QFETCH(QColor, colour);
    QFETCH(QColor, background);
    QFETCH(QString, expected);
    const QColor shade = ReadableOn(colour, background);
    // Holds for the "same" rows too, so these also prove that the unshaded colour reaches 3. A
    // failure prints the measured ratio and ends the row.
    QVERIFY2(ContrastRatio(shade, background) >= 3.0,
             qPrintable(QString::number(ContrastRatio(shade, background))));
    // The sum of the channels stands in for lightness: it only has to tell which way the shade
    // moved, not how far.
    const int sum = colour.red() + colour.green() + colour.blue();
    const int shadeSum = shade.red() + shade.green() + shade.blue();
    if (expected == QLatin1String("same"))
        QCOMPARE(shade, colour);
    else if (expected == QLatin1String("darker"))
        QVERIFY2(shadeSum < sum, qPrintable(shade.name()));
    else
        QVERIFY2(shadeSum > sum, qPrintable(shade.name()));
    // A shade of the colour, not another hue: the strongest channel stays the strongest.
    if (expected != QLatin1String("same") && background != colour)
        QVERIFY2(std::abs(shade.hue() - colour.hue()) <= 2, qPrintable(shade.name()));
}

void TestRiseFallColours::directionColour_data() {
    QTest::addColumn<RiseFallMode>("mode");
    QTest::addColumn<PriceDirection>("direction");
    QTest::addColumn<QColor>("expected"); // invalid: none, the data colour stays
    using D = PriceDirection;
    using M = RiseFallMode;
    QTest::newRow("board: rise red") << M::RiseRed << D::Rise << kRiseFallRed;
    QTest::newRow("board: fall green") << M::RiseRed << D::Fall << kRiseFallGreen;
    QTest::newRow("reverse: rise green") << M::RiseGreen << D::Rise << kRiseFallGreen;
    QTest::newRow("reverse: fall red") << M::RiseGreen << D::Fall << kRiseFallRed;
    QTest::newRow("board: unchanged keeps the data colour")
        << M::RiseRed << D::Unchanged << QColor();
    QTest::newRow("board: unknown keeps the data colour") << M::RiseRed << D::Unknown << QColor();
    QTest::newRow("off: a rise keeps the data colour") << M::Off << D::Rise << QColor();
    QTest::newRow("off: a fall keeps the data colour") << M::Off << D::Fall << QColor();
}

void TestRiseFallColours::directionColour() {
    QFETCH(RiseFallMode, mode);
    QFETCH(PriceDirection, direction);
    QFETCH(QColor, expected);
    // On white the plain red and green stand out already, as the readableShade rows show, so the
    // expected colours can be the unshaded constants.
    const std::optional<QColor> colour = DirectionColour(mode, direction, kWhite);
    // An empty optional becomes an invalid QColor, which lets one column hold both a colour and
    // "none".
    QCOMPARE(colour.value_or(QColor()), expected);
}

void TestRiseFallColours::mark_data() {
    QTest::addColumn<PriceDirection>("direction");
    QTest::addColumn<QString>("mark");
    QTest::newRow("rise") << PriceDirection::Rise << QStringLiteral(u"▲");
    QTest::newRow("fall") << PriceDirection::Fall << QStringLiteral(u"▼");
    QTest::newRow("unchanged") << PriceDirection::Unchanged << QString();
    QTest::newRow("unknown") << PriceDirection::Unknown << QString();
}

void TestRiseFallColours::mark() {
    QFETCH(PriceDirection, direction);
    QFETCH(QString, mark);
    // QString comparison treats null and empty as equal, so the rows without a mark accept either.
    QCOMPARE(DirectionMark(direction), mark);
}

// QColor works without a GUI application, so the test runs with no display.
QTEST_GUILESS_MAIN(TestRiseFallColours)
#include "tst_rise_fall_colours.moc"
