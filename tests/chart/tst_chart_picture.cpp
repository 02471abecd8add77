// The chart as a picture, read by its pixels at the places the axes give: the line through the
// reads, the previous close's level, no line over the lunch break, the last price marked, the
// rise and fall's colour, and the weeks' closes.
#include "chart/chart_painter.h"
#include "chart_day.h"

#include <QGuiApplication>
#include <QTest>

using namespace tickwin;
using namespace tickwin::testing;

namespace {

const QSize kSize(560, 420);
// White plots and black text, so the line is black and the level grey.
const chart::ChartLook kLook{QColor(0xE0, 0xE0, 0xFF), Qt::white, Qt::black,
                             common::RiseFallMode::Off};

bool Dark(const QColor& colour) {
    return colour.red() < 100 && colour.green() < 100 && colour.blue() < 100;
}
bool Reddish(const QColor& colour) {
    return colour.red() > 150 && colour.green() < 90 && colour.blue() < 90;
}
bool Greenish(const QColor& colour) {
    return colour.green() > 90 && colour.red() < 60;
}

// Whether a pixel within radius of the point is of the kind.
template <typename Kind>
bool Near(const QImage& image, const QPointF& point, int radius, Kind kind) {
    for (int dx = -radius; dx <= radius; ++dx)
        for (int dy = -radius; dy <= radius; ++dy)
            if (kind(image.pixelColor(int(point.x()) + dx, int(point.y()) + dy)))
                return true;
    return false;
}

chart::ChartLayout LayoutOf(const chart::ChartSeries& series) {
    return chart::LayoutChart(series, QSizeF(kSize), QFontMetricsF(QGuiApplication::font()));
}

QPointF PointOf(const chart::ChartSeries& series, const chart::ChartLayout& layout, int hour,
                int minute, double yen) {
    return {*chart::TimeX(series.sessions, layout.day.plot, QTime(hour, minute)),
            chart::PriceY(layout.day, yen)};
}

// The morning climbs to 3,100 at 10:00 and ends at 3,020; the afternoon opens at 3,200.
const chart::ChartSeries kDay = ChartOfDay({{9, 0, 3000},
                                            {9, 30, 3050},
                                            {10, 0, 3100},
                                            {10, 30, 3080},
                                            {11, 29, 3020},
                                            {12, 31, 3200},
                                            {13, 0, 3190},
                                            {15, 0, 3150}},
                                           3000);

} // namespace

class TestChartPicture : public QObject {
    Q_OBJECT
private slots:
    void lineThroughTheReads_data();
    void lineThroughTheReads();
    void levelAtThePreviousClose();
    void noLineOverLunch();
    void lastPriceMarked();
    void directionColours_data();
    void directionColours();
    void weeksPanel();
    void sharpOnAScaledScreen();
};

void TestChartPicture::lineThroughTheReads_data() {
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<double>("yen");
    QTest::newRow("10:00's price") << 10 << 0 << 3100.0;
    QTest::newRow("half way from 9:30 to 10:00") << 9 << 45 << 3075.0;
    QTest::newRow("13:00's price") << 13 << 0 << 3190.0;
}

void TestChartPicture::lineThroughTheReads() {
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(double, yen);
    const QImage image = chart::DrawChart(kDay, kSize, kLook);
    QCOMPARE(image.size(), kSize);
    const chart::ChartLayout layout = LayoutOf(kDay);
    QVERIFY(Near(image, PointOf(kDay, layout, hour, minute, yen), 1, Dark));
    // And not a price away from it: 3,000 at 10:00 is empty plot.
    QVERIFY(!Near(image, PointOf(kDay, layout, 10, 0, 3000 + (yen - 3000) / 2), 1, Dark));
}

void TestChartPicture::levelAtThePreviousClose() {
    // The previous close below every read, so its row has nothing else on it.
    chart::ChartSeries series = kDay;
    series.previousClose = Yen(2950);
    const QImage image = chart::DrawChart(series, kSize, kLook);
    const chart::ChartLayout layout = LayoutOf(series);
    const int y = int(chart::PriceY(layout.day, 2950));
    const QColor level = chart::LevelColour(kLook);
    const auto levelHere = [&](int row) {
        int count = 0;
        for (int x = int(layout.day.plot.left()) + 2; x < int(layout.day.plot.right()) - 2; ++x)
            count += image.pixelColor(x, row) == level ? 1 : 0;
        return count;
    };
    // A dashed line over the width: at least a third of its pixels.
    QVERIFY2(levelHere(y) > layout.day.plot.width() / 3, qPrintable(QString::number(levelHere(y))));
    QCOMPARE(levelHere(y - 3), 0);
    QCOMPARE(levelHere(y + 3), 0);
}

void TestChartPicture::noLineOverLunch() {
    const QImage image = chart::DrawChart(kDay, kSize, kLook);
    const chart::ChartLayout layout = LayoutOf(kDay);
    const double join = *chart::TimeX(kDay.sessions, layout.day.plot, QTime(11, 30));
    // Between the morning's last price and the afternoon's first, at the join: nothing drawn.
    const int top = int(chart::PriceY(layout.day, 3180));
    const int bottom = int(chart::PriceY(layout.day, 3040));
    for (int y = top; y <= bottom; ++y)
        for (int x = int(join) - 2; x <= int(join) + 2; ++x)
            QVERIFY2(!Dark(image.pixelColor(x, y)),
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    // Both ends are there.
    QVERIFY(Near(image, PointOf(kDay, layout, 11, 29, 3020), 1, Dark));
    QVERIFY(Near(image, PointOf(kDay, layout, 12, 31, 3200), 1, Dark));
}

void TestChartPicture::lastPriceMarked() {
    const QImage image = chart::DrawChart(kDay, kSize, kLook);
    const chart::ChartLayout layout = LayoutOf(kDay);
    const QPointF last = PointOf(kDay, layout, 15, 0, 3150);
    // A dot about the last point, wider than the line: below it and right of it, where the
    // line, which ends there coming down from the left, does not go.
    QVERIFY(Dark(image.pixelColor(int(last.x()) + 2, int(last.y()) + 2)));
    QVERIFY(Dark(image.pixelColor(int(last.x()), int(last.y()) + 2)));
    // The read before it has no dot.
    const QPointF before = PointOf(kDay, layout, 13, 0, 3190);
    QVERIFY(!Dark(image.pixelColor(int(before.x()) + 2, int(before.y()) + 3)));
}

void TestChartPicture::directionColours_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<long long>("previousClose");
    QTest::addColumn<QString>("colour");
    QTest::newRow("off: black") << 0 << 3000LL << "dark";
    QTest::newRow("board, a rise: red") << 1 << 3000LL << "red";
    QTest::newRow("board, a fall: green") << 1 << 3300LL << "green";
    QTest::newRow("reverse, a rise: green") << 2 << 3000LL << "green";
    QTest::newRow("board, unchanged: black") << 1 << 3150LL << "dark";
}

void TestChartPicture::directionColours() {
    QFETCH(int, mode);
    QFETCH(long long, previousClose);
    QFETCH(QString, colour);
    chart::ChartSeries series = kDay;
    series.previousClose = Yen(previousClose);
    chart::ChartLook look = kLook;
    look.riseFall = common::RiseFallMode(mode);
    const QImage image = chart::DrawChart(series, kSize, look);
    const QPointF at = PointOf(series, LayoutOf(series), 10, 0, 3100);
    if (colour == QLatin1String("red"))
        QVERIFY(Near(image, at, 1, Reddish));
    else if (colour == QLatin1String("green"))
        QVERIFY(Near(image, at, 1, Greenish));
    else
        QVERIFY(Near(image, at, 1, Dark) && !Near(image, at, 1, Reddish));
}

void TestChartPicture::weeksPanel() {
    chart::ChartSeries series = kDay;
    series.weeksShown = true;
    const long long closes[] = {2900, 2960, 2930, 3010, 2990};
    for (int i = 0; i < 5; ++i)
        series.closes.push_back({QDate(2026, 12, 21 + i), Yen(closes[i])});
    const QImage image = chart::DrawChart(series, kSize, kLook);
    const chart::ChartLayout layout = LayoutOf(series);
    QVERIFY(layout.weeks);
    QVERIFY(layout.weeks->plot.top() > layout.day.plot.bottom());
    for (int i = 0; i < 5; ++i)
        QVERIFY2(Near(image,
                      QPointF(chart::DayX(layout.weeks->plot, i, 5),
                              chart::PriceY(*layout.weeks, double(closes[i]))),
                      1, Dark),
                 qPrintable(QString::number(i)));
    // Without the history the panel is not there and the day takes the height.
    QVERIFY(!LayoutOf(kDay).weeks);
    QVERIFY(LayoutOf(kDay).day.plot.height() > layout.day.plot.height());
}

void TestChartPicture::sharpOnAScaledScreen() {
    const QImage image = chart::DrawChart(kDay, kSize, kLook, 2);
    QCOMPARE(image.size(), kSize * 2);
    const QPointF at = PointOf(kDay, LayoutOf(kDay), 10, 0, 3100) * 2;
    QVERIFY(Near(image, at, 2, Dark));
}

QTEST_MAIN(TestChartPicture)
#include "tst_chart_picture.moc"
