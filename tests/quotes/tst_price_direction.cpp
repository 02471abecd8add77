// Which way a price went, read from the numbers of the texts the list shows, not from their first
// character.
#include "quotes/price_direction.h"
#include "quotes/read_numbers.h"

#include <QTest>

using namespace tickwin;
using common::PriceDirection;

// Checks the direction a price took by two routes: from the change text of a single read, and from
// the prices before and now. Both routes first turn the texts into numbers and only then ask for a
// direction, so signs and commas count only through the numbers they give. Each _data slot fills a
// table, and Qt Test calls the slot of the same name once for each row. PriceDirection is declared
// as a metatype so that it can be a column of those tables.
Q_DECLARE_METATYPE(tickwin::common::PriceDirection)

class TestPriceDirection : public QObject {
    Q_OBJECT
private slots:
    void ofChange_data();
    void ofChange();
    void ofMove_data();
    void ofMove();
};

void TestPriceDirection::ofChange_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<PriceDirection>("direction");
    using D = PriceDirection;
    QTest::newRow("a rise") << "+15 (+0.48%)" << D::Rise;
    QTest::newRow("a fall") << "-40 (-3.41%)" << D::Fall;
    QTest::newRow("unchanged") << "0 (0.00%)" << D::Unchanged;
    QTest::newRow("a grouped rise without a percentage") << "+1,234.5" << D::Rise;
    QTest::newRow("a tenth of a yen down") << "-0.1" << D::Fall;
    QTest::newRow("plus zero is unchanged, though it begins with a plus") << "+0" << D::Unchanged;
    QTest::newRow("minus zero is unchanged, though it begins with a minus")
        << "-0 (0.00%)" << D::Unchanged;
    // The sign says up and the percentage says down, so neither is believed: Unknown, not Rise.
    QTest::newRow("a sign the percentage contradicts") << "+15 (-0.48%)" << D::Unknown;
    QTest::newRow("dashes") << "---" << D::Unknown;
    QTest::newRow("nothing read") << "" << D::Unknown;
}

void TestPriceDirection::ofChange() {
    QFETCH(QString, change);
    QFETCH(PriceDirection, direction);
    // The first and third texts are the same in every row; only the change read from the second is
    // passed on.
    QCOMPARE(quotes::DirectionOf(
                 quotes::NumbersOfTexts(QStringLiteral("3,150"), change, QStringLiteral("1,000"))
                     .change),
             direction);
}

void TestPriceDirection::ofMove_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("now");
    QTest::addColumn<PriceDirection>("direction");
    using D = PriceDirection;
    QTest::newRow("up a yen") << "3,150"
                              << "3,151" << D::Rise;
    QTest::newRow("down a tenth") << "2,871.5"
                                  << "2,871.4" << D::Fall;
    // The texts differ by the grouping comma but hold one number, 3150, so comparing the strings
    // would fail here.
    QTest::newRow("the same") << "3,150"
                              << "3150" << D::Unchanged;
    QTest::newRow("no price before") << ""
                                     << "3,150" << D::Unknown;
    // Dashes give no number to compare; counted as zero, they would make this a fall.
    QTest::newRow("no price now") << "3,150"
                                  << "---" << D::Unknown;
}

void TestPriceDirection::ofMove() {
    QFETCH(QString, before);
    QFETCH(QString, now);
    QFETCH(PriceDirection, direction);
    QCOMPARE(quotes::DirectionOfMove(quotes::PriceNumber(before), quotes::PriceNumber(now)),
             direction);
}

QTEST_GUILESS_MAIN(TestPriceDirection)
#include "tst_price_direction.moc"
