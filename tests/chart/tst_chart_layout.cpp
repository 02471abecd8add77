// Where the chart's parts go: the time axis over the sessions with the lunch break left out, the
// price ticks, the date ticks of the weeks, what the pointer reads, and ticks that stay apart at
// any size.
#include "chart/chart_layout.h"
#include "chart_day.h"

#include <QGuiApplication>
#include <QTest>

using namespace tickwin;
using namespace tickwin::testing;

namespace {
// 150 minutes in the morning and 180 in the afternoon.
const QList<market::SessionHours> kSessions{{QTime(9, 0), QTime(11, 30)},
                                            {QTime(12, 30), QTime(15, 30)}};
// 330 minutes of sessions on 330 pixels: a pixel a minute.
const QRectF kPlot(100, 10, 330, 100);

QStringList Texts(const std::vector<chart::Tick>& ticks) {
    QStringList texts;
    for (const chart::Tick& tick : ticks)
        texts << tick.text;
    return texts;
}
} // namespace

class TestChartLayout : public QObject {
    Q_OBJECT
private slots:
    void timeX_data();
    void timeX();
    void timeAt_data();
    void timeAt();
    void priceTicks_data();
    void priceTicks();
    void ticksStayApart_data();
    void ticksStayApart();
    void dateTicks();
    void pointer_data();
    void pointer();
    void header_data();
    void header();
};

void TestChartLayout::timeX_data() {
    QTest::addColumn<QTime>("time");
    // The plot starts at 100, so -1 cannot be mistaken for a place on the axis.
    QTest::addColumn<double>("x"); // -1: not on the axis
    QTest::newRow("the open, at the left") << QTime(9, 0) << 100.0;
    QTest::newRow("10:00, an hour in") << QTime(10, 0) << 160.0;
    QTest::newRow("the morning's close") << QTime(11, 30) << 250.0;
    QTest::newRow("the lunch break takes no room") << QTime(12, 30) << 250.0;
    // 150 minutes of morning and 30 of afternoon make 180 pixels from the left edge at 100.
    QTest::newRow("13:00") << QTime(13, 0) << 280.0;
    QTest::newRow("the close, at the right") << QTime(15, 30) << 430.0;
    QTest::newRow("lunch is not on the axis") << QTime(12, 0) << -1.0;
    QTest::newRow("before the open") << QTime(8, 59) << -1.0;
    QTest::newRow("after the close") << QTime(15, 31) << -1.0;
}

void TestChartLayout::timeX() {
    QFETCH(QTime, time);
    QFETCH(double, x);
    QCOMPARE(chart::TimeX(kSessions, kPlot, time).value_or(-1), x);
}

void TestChartLayout::timeAt_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<QTime>("time"); // invalid: beside the plot
    QTest::newRow("the left edge") << 100.0 << QTime(9, 0);
    QTest::newRow("an hour in") << 160.0 << QTime(10, 0);
    // 11:30 and 12:30 share x 250; going back from x to time, the earlier one wins.
    QTest::newRow("the join is the morning's close") << 250.0 << QTime(11, 30);
    // 151 minutes in is one more than the morning has, so it counts from 12:30.
    QTest::newRow("a minute past the join is after lunch") << 251.0 << QTime(12, 31);
    QTest::newRow("the right edge") << 430.0 << QTime(15, 30);
    QTest::newRow("left of the plot") << 99.0 << QTime();
    QTest::newRow("right of the plot") << 431.0 << QTime();
}

void TestChartLayout::timeAt() {
    QFETCH(double, x);
    QFETCH(QTime, time);
    // No value becomes an invalid QTime, which equals the invalid one in the rows.
    QCOMPARE(chart::TimeAt(kSessions, kPlot, x).value_or(QTime()), time);
}

void TestChartLayout::priceTicks_data() {
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("height");
    QTest::addColumn<QStringList>("ticks");
    // With 28 pixels asked between ticks, 200 pixels for 150 yen put a step of 20 yen at 26.7
    // pixels, too close, and a step of 50 at 66.7.
    QTest::newRow("150 yen on 200 pixels: every 50")
        << 3040.0 << 3190.0 << 200.0 << QStringList{"3050", "3100", "3150"};
    // At 2 pixels a yen, 20 yen take 40 pixels and fit, while 10 would take 20.
    QTest::newRow("the same on 300 pixels: every 20")
        << 3040.0 << 3190.0 << 300.0
        << QStringList{"3040", "3060", "3080", "3100", "3120", "3140", "3160", "3180"};
    // At 250 pixels a yen a step of 0.1 is 25 pixels, just too close, so the ticks are 0.2 apart.
    QTest::newRow("less than a yen: tenths")
        << 2871.15 << 2871.95 << 200.0 << QStringList{"2871.2", "2871.4", "2871.6", "2871.8"};
    // Here the spacing gives way: 50 yen are 13 pixels, less than the 28 asked, but a step of 100
    // would leave 3100 as the sole tick.
    QTest::newRow("a low plot still gets two ticks")
        << 3040.0 << 3190.0 << 40.0 << QStringList{"3050", "3100", "3150"};
    // Low equal to high leaves no scale to divide by, and the result is empty.
    QTest::newRow("a range of nothing has no ticks") << 100.0 << 100.0 << 200.0 << QStringList();
}

void TestChartLayout::priceTicks() {
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(double, height);
    QFETCH(QStringList, ticks);
    QStringList texts;
    for (const quotes::Decimal& value : chart::PriceTickValues(low, high, height, 28))
        texts << value.toString();
    QCOMPARE(texts, ticks);
}

void TestChartLayout::ticksStayApart_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("the smallest window") << QSize(320, 260);
    QTest::newRow("as it opens") << QSize(560, 420);
    QTest::newRow("a wide one") << QSize(1600, 500);
    QTest::newRow("a tall one") << QSize(400, 1200);
}

void TestChartLayout::ticksStayApart() {
    QFETCH(QSize, size);
    chart::ChartSeries series =
        ChartOfDay({{9, 0, 3050}, {10, 0, 3100}, {14, 0, 3185}, {15, 30, 3120}}, 3040);
    // The test dereferences layout.weeks below, and the second panel is there when this is set.
    series.weeksShown = true;
    for (int day = 1; day <= 20; ++day)
        series.closes.push_back({QDate(2026, 12, day), Yen(2900 + day * 7)});
    const QFontMetricsF metrics(QGuiApplication::font());
    const chart::ChartLayout layout = chart::LayoutChart(series, QSizeF(size), metrics);
    const QStringList times = Texts(layout.day.axisTicks);
    QCOMPARE(times.first(), QStringLiteral("9:00"));
    QCOMPARE(times.last(), QStringLiteral("15:30"));
    // Neighbours are compared by absolute distance, since screen y falls as the price rises. A
    // list with no tick or one passes, which is why the number of price ticks is checked on its
    // own.
    const auto apart = [&](const std::vector<chart::Tick>& ticks, double room) {
        for (size_t i = 1; i < ticks.size(); ++i)
            if (std::abs(ticks[i].at - ticks[i - 1].at) < room)
                return false;
        return true;
    };
    // Labels a full width apart do not overlap; 00:00 serves as the measure for a time.
    QVERIFY(apart(layout.day.axisTicks, metrics.horizontalAdvance(QStringLiteral("00:00"))));
    QVERIFY(apart(layout.weeks->axisTicks, metrics.horizontalAdvance(QStringLiteral("12/31"))));
    QVERIFY(apart(layout.day.priceTicks, metrics.height()));
    QVERIFY(apart(layout.weeks->priceTicks, metrics.height()));
    QVERIFY(layout.day.priceTicks.size() >= 2);
    // The latest day is always labelled.
    QCOMPARE(layout.weeks->axisTicks.back().text, QStringLiteral("12/20"));
    // Every label inside the picture.
    QVERIFY(layout.day.plot.left() >= metrics.horizontalAdvance(QStringLiteral("3,185.0")));
    // The last label is centred on the right edge, so half of its width reaches past the plot.
    QVERIFY(layout.day.plot.right() + metrics.horizontalAdvance(QStringLiteral("15:30")) / 2 <=
            size.width());
    QVERIFY(layout.weeks->plot.bottom() + metrics.height() <= size.height());
}

void TestChartLayout::dateTicks() {
    chart::ChartSeries series = ChartOfDay({{10, 0, 3100}}, 3040);
    series.weeksShown = true;
    for (const QDate& day :
         {QDate(2026, 12, 25), QDate(2026, 12, 28), QDate(2026, 12, 29), QDate(2026, 12, 30)})
        series.closes.push_back({day, Yen(3000)});
    const chart::ChartLayout layout =
        chart::LayoutChart(series, QSizeF(800, 400), QFontMetricsF(QGuiApplication::font()));
    QCOMPARE(Texts(layout.weeks->axisTicks), (QStringList{"12/25", "12/28", "12/29", "12/30"}));
    // A slot a day, the days side by side: no room for the weekend between 12/25 and 12/28.
    const double slot = layout.weeks->plot.width() / 4;
    // The 25th and 28th are three calendar days apart but one slot: the width is divided by the
    // four closes, not by the dates between them.
    QCOMPARE(layout.weeks->axisTicks[1].at - layout.weeks->axisTicks[0].at, slot);
}

void TestChartLayout::pointer_data() {
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QString>("text");
    QTest::newRow("10:00") << 10 << 0 << QStringLiteral(u"10:00  3,100円");
    QTest::newRow("right after lunch") << 12 << 45 << QStringLiteral(u"12:45  3,100円");
}

void TestChartLayout::pointer() {
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(QString, text);
    // Neither read is at 3,100, and a straight line between them is at 3,070 at 10:00, so the
    // price in the text has to come from the pointer's height.
    const chart::ChartSeries series = ChartOfDay({{9, 0, 3050}, {15, 0, 3150}}, 3000);
    const chart::ChartLayout layout =
        chart::LayoutChart(series, QSizeF(560, 420), QFontMetricsF(QGuiApplication::font()));
    // TimeX gives no value off the axis, so the rows must name times within the sessions.
    const QPointF at(*chart::TimeX(series.sessions, layout.day.plot, QTime(hour, minute)),
                     chart::PriceY(layout.day, 3100));
    QCOMPARE(chart::PointerText(layout, series, at), text);
    // A point in the corner lies outside the plot and reads as nothing.
    QCOMPARE(chart::PointerText(layout, series, QPointF(2, 2)), QString());
}

void TestChartLayout::header_data() {
    QTest::addColumn<long long>("last");
    QTest::addColumn<QString>("text");
    // The change is measured from the previous close, 3,150 less 3,135, and not from the day's
    // first read of 3,140.
    QTest::newRow("a rise") << 3150LL
                            << QStringLiteral(u"1301 極洋  3,150円  ▲+15  前日終値 3,135円");
    QTest::newRow("a fall") << 3100LL
                            << QStringLiteral(u"1301 極洋  3,100円  ▼-35  前日終値 3,135円");
    // With no change there is neither an arrow nor a sign.
    QTest::newRow("unchanged") << 3135LL
                               << QStringLiteral(u"1301 極洋  3,135円  0  前日終値 3,135円");
}

void TestChartLayout::header() {
    QFETCH(long long, last);
    QFETCH(QString, text);
    QCOMPARE(chart::HeaderText(ChartOfDay({{9, 0, 3140}, {10, 0, last}}, 3135)), text);
}

// The layout tests read QGuiApplication::font(), so a GUI application has to exist; the guiless
// main would not do.
QTEST_MAIN(TestChartLayout)
#include "tst_chart_layout.moc"
