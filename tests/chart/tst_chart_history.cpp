// A chart's series from the history files: the day's reads of one code, its previous close, and
// the closing prices of the trading days before, with closed days and other codes left out.
#include "chart/chart_history.h"
#include "chart_day.h"
#include "common/stock_code.h"
#include "history/history_file.h"
#include "quotes/read_numbers.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace tickwin;
using tickwin::common::operator""_code;
using namespace tickwin::testing;

namespace {

// One good read into the file of its day, as the Run command writes it.
void Write(const QString& code, const QDateTime& time, const QString& price,
           const QString& change) {
    quotes::QuoteRead read;
    read.time = time;
    read.code = common::StockCode::FromText(code);
    read.name = QStringLiteral(u"極洋");
    read.price = price;
    read.change = change;
    read.volume = QStringLiteral("1,000");
    // The numbers come from the same texts, so volume has to be set before this line.
    read.numbers = quotes::NumbersOfTexts(price, change, read.volume);
    // A failure here returns from this helper alone: the test is marked failed, but init() goes on
    // with the next read.
    QVERIFY(history::AppendHistoryEntry(history::HistoryFilePath(time.date()), read));
}

// Takes a wall-clock time in Japan and gives the same instant in the machine's zone, so the reads
// mean the same wherever the tests run: on a machine at UTC, 15:31 becomes 06:31.
QDateTime Local(const QDate& day, int hour, int minute) {
    return QDateTime(day, QTime(hour, minute), market::JapanZone()).toLocalTime();
}

QStringList Texts(const std::vector<chart::DayClose>& closes) {
    QStringList texts;
    for (const chart::DayClose& close : closes)
        texts << close.day.toString(Qt::ISODate) + u' ' + close.close.toString();
    return texts;
}

} // namespace

class TestChartHistory : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void closes_data();
    void closes();
    void dayFromTheFiles();
    void sessionsOfAClosedDay_data();
    void sessionsOfAClosedDay();

private:
    std::unique_ptr<QTemporaryDir> m_data;
};

// Qt Test calls this before each test function and data row, so they all start from the same fresh
// files.
void TestChartHistory::init() {
    m_data = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_data->path()));
    // Thursday and Friday before Christmas's weekend, the Saturday (a user's run on a closed
    // day), Monday, Tuesday with another code only, New Year's Eve and Day (closed), the day.
    Write("1301", Local(QDate(2026, 12, 24), 15, 31), "2,990", "+5 (+0.17%)");
    Write("1301", Local(QDate(2026, 12, 25), 10, 0), "3,000", "+10 (+0.33%)");
    // The day's later read: its 3,010 is the close expected for the 25th, not the 3,000 from
    // 10:00.
    Write("1301", Local(QDate(2026, 12, 25), 15, 31), "3,010", "+20 (+0.67%)");
    Write("1301", Local(QDate(2026, 12, 26), 11, 0), "3,010", "+20 (+0.67%)");
    Write("1301", Local(QDate(2026, 12, 28), 15, 31), "3,020.5", "+10.5 (+0.35%)");
    // The 29th is a trading day, but without a read of 1301 it gives no close, so the list ends
    // with the 28th.
    Write("7203", Local(QDate(2026, 12, 29), 15, 31), "2,700", "-5 (-0.18%)");
    Write("1301", Local(QDate(2026, 12, 31), 12, 0), "3,020.5", "+10.5 (+0.35%)");
    Write("1301", Local(QDate(2027, 1, 1), 12, 0), "3,020.5", "+10.5 (+0.35%)");
    // The change leads back to the previous close: 3,030 less 9.5 is 3,020.5, as is 3,050 less
    // 29.5 below, and both agree with the close of the 28th.
    Write("1301", Local(kChartDay, 9, 0), "3,030", "+9.5 (+0.31%)");
    Write("7203", Local(kChartDay, 9, 0), "2,690", "-10 (-0.37%)");
    Write("1301", Local(kChartDay, 10, 0), "3,050", "+29.5 (+0.98%)");
}

void TestChartHistory::cleanup() {
    m_data.reset();
    qunsetenv("XDG_DATA_HOME");
}

void TestChartHistory::closes_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<QStringList>("closes");
    QTest::newRow("every day there is, oldest first")
        << 20 << QStringList{"2026-12-24 2990", "2026-12-25 3010", "2026-12-28 3020.5"};
    // Counts back from the newest day, yet the result still runs oldest first.
    QTest::newRow("the last two") << 2 << QStringList{"2026-12-25 3010", "2026-12-28 3020.5"};
    QTest::newRow("none asked") << 0 << QStringList();
}

void TestChartHistory::closes() {
    QFETCH(int, days);
    QFETCH(QStringList, closes);
    // The chart day has reads of its own, but it is the day asked from and so is not among the
    // closes.
    QCOMPARE(Texts(chart::ClosesFromHistory("1301"_code, kChartDay, days, market::Calendar())),
             closes);
}

void TestChartHistory::dayFromTheFiles() {
    const chart::ChartSeries series =
        chart::SeriesFromHistory("1301"_code, Local(kChartDay, 14, 0), 20, market::Calendar());
    QCOMPARE(series.name, QStringLiteral(u"極洋"));
    QCOMPARE(series.day, kChartDay);
    QCOMPARE(series.sessions.size(), 2);
    QCOMPARE(series.sessions[1].close, QTime(15, 30));
    // The 9:00 and 10:00 reads of 1301; the read of 7203 on the same day is left out.
    QCOMPARE(series.reads.size(), size_t(2));
    QCOMPARE(series.reads[0].time, ChartTime(9, 0));
    QCOMPARE(series.reads[1].price.toString(), QStringLiteral("3050"));
    QCOMPARE(series.previousClose->toString(), QStringLiteral("3020.5"));
    QVERIFY(series.weeksShown);
    QCOMPARE(series.closes.size(), size_t(3));
    // No days asked: no second panel.
    QVERIFY(!chart::SeriesFromHistory("1301"_code, Local(kChartDay, 14, 0), 0, market::Calendar())
                 .weeksShown);
}

void TestChartHistory::sessionsOfAClosedDay_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QTime>("close");
    QTest::newRow("a trading day") << kChartDay << QTime(15, 30);
    QTest::newRow("a Saturday: Friday's") << QDate(2027, 1, 9) << QTime(15, 30);
    // Both 1 January and 31 December are closed, so the hours are those of 30 December.
    QTest::newRow("New Year's Day: the year's last trading day's")
        << QDate(2027, 1, 1) << QTime(15, 30);
    // The hours follow the date asked for: the afternoon session still ended at 15:00 then.
    QTest::newRow("a day before the longer afternoon") << QDate(2024, 11, 1) << QTime(15, 0);
}

void TestChartHistory::sessionsOfAClosedDay() {
    QFETCH(QDate, day);
    QFETCH(QTime, close);
    const QList<market::SessionHours> sessions = chart::ChartSessions(day, market::Calendar());
    // Checked first, because the lines below index into the list.
    QCOMPARE(sessions.size(), 2);
    QCOMPARE(sessions[0].open, QTime(9, 0));
    QCOMPARE(sessions.last().close, close);
}

QTEST_MAIN(TestChartHistory)
#include "tst_chart_history.moc"
