// tickwin-cli chart: the chart of a code as a PNG file without a display, the same picture the
// program draws from the same history files, at the size asked for; wrong arguments refused.
#include "chart/chart_history.h"
#include "chart/chart_painter.h"
#include "child_process.h"
#include "common/clock.h"
#include "common/colours.h"
#include "common/setting_keys.h"
#include "common/setting_writes.h"
#include "common/settings.h"
#include "common/stock_code.h"
#include "history/history_file.h"
#include "market/calendar.h"
#include "quotes/read_numbers.h"
#include "temp_settings.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <memory>

using namespace tickwin;
using tickwin::common::operator""_code;

// Runs the command-line program's chart command and checks its picture pixel by pixel against one
// drawn in the test process. For each data row, init builds a fresh data folder, settings folder
// and four history reads, and cleanup removes them, so no row sees another's files. The accepting
// test writes its setting first, then runs the command, then draws the expected chart from the
// same folders. The refusing test only looks at exit status, error text and the absence of a file.
class TestCliChart : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void drawsTheProgramsChart_data();
    void drawsTheProgramsChart();
    void refused_data();
    void refused();

private:
    // Held by pointer so that init can replace both folders for a row and cleanup can choose when
    // they go.
    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<testing::TempSettings> m_settings;
};

void TestCliChart::init() {
    m_data = std::make_unique<QTemporaryDir>();
    // Must be set before the first history path is asked for below, or the reads would land
    // outside the temporary folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_data->path()));
    m_settings = std::make_unique<testing::TempSettings>();
    m_settings->setBytes(testing::kFirstStartFile);
    // Today's reads and two days before, as the Run command keeps them: inside the morning session
    // in Japan, so that today's line is drawn whatever the hour the test runs at.
    const QTimeZone japan("Asia/Tokyo");
    // The date is Japan's, not the machine's: at 20:00 UTC it is already 05:00 of the next day
    // there.
    const QDate today = common::Now().toTimeZone(japan).date();
    const auto at = [&](int daysBefore, int hour, int minute) {
        return QDateTime(today.addDays(-daysBefore), QTime(hour, minute), japan);
    };
    int step = 0;
    for (const QDateTime& time : {at(3, 10, 0), at(1, 10, 0), at(0, 9, 30), at(0, 10, 30)}) {
        quotes::QuoteRead read;
        read.time = time;
        read.code = common::StockCode::FromText(u"1301");
        read.name = QStringLiteral(u"極洋");
        // Each read gets its own price, oldest first: 3000, 3025, then 3050 and 3075 for today.
        read.price = QString::number(3000 + 25 * step++);
        read.change = QStringLiteral("+15 (+0.50%)");
        read.numbers = quotes::NumbersOfTexts(read.price, read.change, {});
        // The file is picked by the machine's local date, though the read is timed in Japan: at
        // UTC-5, 09:30 in Japan belongs to the previous day's file.
        QVERIFY(
            history::AppendHistoryEntry(history::HistoryFilePath(time.toLocalTime().date()), read));
    }
}

void TestCliChart::cleanup() {
    m_settings.reset();
    m_data.reset();
    // Unset so that nothing later in the process resolves to the deleted folder.
    qunsetenv("XDG_DATA_HOME");
}

void TestCliChart::drawsTheProgramsChart_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("riseFall");
    // No options at all, so this row pins the command's defaults for size and days.
    QTest::newRow("the window's size, twenty days")
        << QStringList() << QSize(560, 420) << 20 << "0";
    QTest::newRow("a size of its own, no weeks")
        << QStringList{"--width", "900", "--height", "300", "--days", "0"} << QSize(900, 300) << 0
        << "0";
    QTest::newRow("rise and fall coloured")
        << QStringList{"--days", "5"} << QSize(560, 420) << 5 << "1";
}

void TestCliChart::drawsTheProgramsChart() {
    QFETCH(QStringList, options);
    QFETCH(QSize, size);
    QFETCH(int, days);
    QFETCH(QString, riseFall);
    // Has to be written before the command starts, as the child process takes the colour mode from
    // the settings, not from an argument.
    common::WriteSetting(common::keys::RiseFallColours, riseFall, m_settings->folder());
    const QString png = m_data->filePath(QStringLiteral("chart.png"));
    const testing::ChildRun run =
        testing::RunCli(QStringList{"chart", "1301", "--png", png} + options);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    const QImage drawn(png);
    // A missing or unreadable PNG loads as a null image of size 0x0, so it fails here.
    QCOMPARE(drawn.size(), size);

    const common::Settings settings(m_settings->folder());
    const auto colour = [&](const auto& key) {
        return common::ColourFromSetting(settings.text(key), key.firstStartValue());
    };
    // Size and days come from the row, not from the loaded picture, so an ignored option shows up
    // as a difference.
    const QImage expected = chart::DrawChart(
        chart::SeriesFromHistory("1301"_code, common::Now(), days, market::Calendar()), size,
        {colour(common::keys::BackColor), colour(common::keys::GLabelColor),
         colour(common::keys::FontColor), common::RiseFallMode(riseFall.toInt())});
    // QImage equality also compares the pixel format, and a loaded PNG may have another one than
    // the painted image.
    QCOMPARE(drawn.convertToFormat(QImage::Format_RGB32), expected);
}

void TestCliChart::refused_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("problem");
    QTest::newRow("no file") << QStringList{"chart", "1301"} << "--png FILE is needed";
    QTest::newRow("two codes") << QStringList{"chart", "1301", "7203", "--png", "x.png"}
                               << "one CODE only";
    QTest::newRow("no code") << QStringList{"chart", "--png", "x.png"} << "no CODE given";
    // A letter may stand only 2nd or 4th in a code; here it is 3rd.
    QTest::newRow("a bad code") << QStringList{"chart", "13x1", "--png", "x.png"} << "13x1";
    QTest::newRow("too narrow") << QStringList{"chart", "1301", "--png", "x.png", "--width", "10"}
                                << "--width takes a whole number from 200 to 8000, not '10'";
    // The error must quote '-1', which shows it was read as the value of --days and not as another
    // option.
    QTest::newRow("days below 0") << QStringList{"chart", "1301", "--png", "x.png", "--days", "-1"}
                                  << "--days takes a whole number from 0 to 250, not '-1'";
}

void TestCliChart::refused() {
    QFETCH(QStringList, args);
    QFETCH(QString, problem);
    const testing::ChildRun run = testing::RunCli(args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(QString::fromUtf8(run.err).contains(problem), run.err.constData());
    // A relative name, looked up in the test's working directory, so an x.png already lying there
    // fails the row.
    QVERIFY(!QFile::exists(QStringLiteral("x.png")));
}

// Unlike the guiless command-line tests, this one paints a chart in its own process, and Qt needs
// a GUI application to draw text.
QTEST_MAIN(TestCliChart)
#include "tst_cli_chart.moc"
