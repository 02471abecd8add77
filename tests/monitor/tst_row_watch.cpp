// What a row remembers of its reads: prices read back from captions, how old its values are,
// and where the sparkline's points go.
#include "common/settings.h"
#include "monitor/quote_watch.h"
#include "monitor/sparkline.h"
#include "quotes/quote_price.h"
#include "quotes/row_times.h"

#include <QTest>

using tickwin::common::operator""_code;
using namespace tickwin::monitor;
using namespace tickwin::quotes;
using namespace tickwin::alerts;
using tickwin::broker::DesignedPageMap;
using tickwin::broker::QuoteRecord;
using Prices = std::vector<std::optional<double>>;
// The column types here must be known to Qt's metatype system, since addColumn stores each value
// by metatype and QFETCH reads it back the same way.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(Prices)
using Reads = QList<QPair<QString, bool>>; // time, good
// The alias is needed: the comma in QPair<QString, bool> would split the macro's argument in two.
Q_DECLARE_METATYPE(Reads)

namespace {

// A local time on Monday 14 December 2026. A text that isn't HH:mm:ss gives an invalid QTime,
// which QDateTime turns into midnight, so a mistyped time raises no error here.
QDateTime At(const char* clock) {
    return QDateTime(QDate(2026, 12, 14), QTime::fromString(QLatin1String(clock), "HH:mm:ss"));
}

// A record with a name, as a good read gives it. The price goes in as it stands, so "---" makes a
// named record without a price; the 14:03 in the caption is fixed and has nothing to do with the
// read time a test passes.
QuoteRecord Read(const char* price) {
    return {"4755"_code, QStringLiteral(u"楽天グループ"),
            QStringLiteral(u"現在値 %1 (14:03)").arg(QLatin1String(price)),
            QStringLiteral(u"前日比+15 (+0.48%)"), QStringLiteral("1,234,500")};
}

} // namespace

// Plain value tests of the row's memory, with no window: each test builds its own RowTimes, price
// list or QuoteWatch and passes the read times in, so no test waits for a clock or depends on
// another. QTest calls a slot ending in _data first and then runs the test of that name once per
// row.
class TestRowWatch : public QObject {
    Q_OBJECT
private slots:
    void price_data();
    void price();
    void tipText_data();
    void tipText();
    void sparkline_data();
    void sparkline();
    void failedReadLeavesAGap();
    void dayPrices_data();
    void dayPrices();
    void readsOnTwoDays();
    void dayPricesBounded();
    void problemLine_data();
    void problemLine();
    void failureExplainedInTheTip();
    void marketInTheTip_data();
    void marketInTheTip();
};

void TestRowWatch::price_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<std::optional<double>>("expected");
    const std::optional<double> none;
    QTest::newRow("grouped with a leading space") << " 3,150" << std::optional(3150.0);
    QTest::newRow("a decimal price") << " 2,871.5" << std::optional(2871.5);
    QTest::newRow("millions, grouped in threes") << "1,234,567" << std::optional(1234567.0);
    QTest::newRow("small, ungrouped") << " 152" << std::optional(152.0);
    QTest::newRow("an empty caption is no price") << "" << none;
    QTest::newRow("space only, the cut of a four-character price") << " " << none;
    QTest::newRow("no trade") << " ---" << none;
    QTest::newRow("signed: not a price") << " -150" << none;
    // Dropping the commas without checking the groups would turn this into 3150.
    QTest::newRow("misplaced comma") << " 31,50" << none;
    // Twenty digits exceed the signed 64-bit maximum of about 9.22e18, so the value has to be read
    // as a double; the expected literal is rounded to a double as well.
    QTest::newRow("uncut characters 5 to 24")
        << " 12345678901234567890" << std::optional(12345678901234567890.0);
    QTest::newRow("the unavailable mark is no price") << QStringLiteral(u" 取得不可") << none;
    QTest::newRow("trailing junk") << " 3,150x" << none;
}

void TestRowWatch::price() {
    QFETCH(QString, caption);
    QFETCH(std::optional<double>, expected);
    QCOMPARE(PriceFromCaption(caption), expected);
}

void TestRowWatch::tipText_data() {
    QTest::addColumn<Reads>("reads");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing read") << Reads{} << QString();
    QTest::newRow("a good read tells its time")
        << Reads{{"14:03:12", true}} << QStringLiteral(u"最終取得 14:03:12");
    // A failure adds its own time in front and leaves the last good time in the brackets.
    QTest::newRow("good, then failed") << Reads{{"14:03:12", true}, {"14:05:12", false}}
                                       << QStringLiteral(u"取得不可 14:05:12（最終取得 14:03:12）");
    QTest::newRow("failed twice after a good one: the last failure, the good one kept")
        << Reads{{"09:00:01", true}, {"09:02:03", false}, {"09:04:05", false}}
        << QStringLiteral(u"取得不可 09:04:05（最終取得 09:00:01）");
    // With no good read to tell of, the bracketed part is left out altogether.
    QTest::newRow("failed without a good one")
        << Reads{{"14:05:12", false}} << QStringLiteral(u"取得不可 14:05:12");
    QTest::newRow("good again after a failure")
        << Reads{{"14:03:12", true}, {"14:05:12", false}, {"14:07:12", true}}
        << QStringLiteral(u"最終取得 14:07:12");
}

void TestRowWatch::tipText() {
    QFETCH(Reads, reads);
    QFETCH(QString, expected);
    // The default value stands for a row never read, whose text is empty. Each attempt takes the
    // previous value and returns the next, so the order of the reads matters: of two failures in a
    // row only the later time survives.
    RowTimes times;
    for (const auto& [clock, good] : reads)
        times = NoteAttempt(times, good, At(clock.toLatin1().constData()));
    QCOMPARE(RowTipText(times), expected);
}

void TestRowWatch::sparkline_data() {
    QTest::addColumn<Prices>("prices");
    QTest::addColumn<QList<QPolygonF>>("segments");
    // The y of the first price present: 100 between 90 and 110 gives 50 - 50 * 10 / 20 = 25.
    QTest::addColumn<double>("baseline");
    // Where the highest or lowest price occurs twice, the earlier point counts: 110 at x = 25, not
    // at x = 75.
    QTest::addColumn<QPointF>("high");
    QTest::addColumn<QPointF>("low");
    const std::optional<double> gap;
    // Area 0,0 100x50: x = 100 * i / (n - 1), y = 50 - 50 * (p - low) / (high - low).
    QTest::newRow("up, down, up: first high and first low")
        << Prices{100.0, 110.0, 90.0, 110.0, 100.0}
        << QList<QPolygonF>{QPolygonF{{0, 25}, {25, 0}, {50, 50}, {75, 0}, {100, 25}}} << 25.0
        << QPointF(25, 0) << QPointF(50, 50);
    // The gap still counts in n = 5, so 110 stays at x = 100 * 3 / 4 = 75, with y = 50 - 50 * 10 /
    // 20 = 25. Leaving it out would make n = 4 and move every later point.
    QTest::newRow("a gap breaks the line but keeps its place")
        << Prices{100.0, 120.0, gap, 110.0, 100.0}
        << QList<QPolygonF>{QPolygonF{{0, 50}, {25, 0}}, QPolygonF{{75, 25}, {100, 50}}} << 50.0
        << QPointF(25, 0) << QPointF(0, 50);
    // Here high - low is 0, so the formula for y would divide by zero; half the height is expected
    // instead.
    QTest::newRow("all equal: the middle line")
        << Prices{800.0, 800.0, 800.0} << QList<QPolygonF>{QPolygonF{{0, 25}, {50, 25}, {100, 25}}}
        << 25.0 << QPointF(0, 25) << QPointF(0, 25);
    // With n = 1 both divisors, n - 1 and high - low, are 0, and the point goes to the centre of
    // the area.
    QTest::newRow("one read: a point in the middle")
        << Prices{812.0} << QList<QPolygonF>{QPolygonF{{50, 25}}} << 25.0 << QPointF(50, 25)
        << QPointF(50, 25);
    // Gaps at the ends keep their places too: the line runs from x = 50 to x = 75 and not across
    // the whole width. The first price, 200, is also the high, hence a baseline at y = 0.
    QTest::newRow("leading gaps: the baseline is the first price")
        << Prices{gap, gap, 200.0, 100.0, gap} << QList<QPolygonF>{QPolygonF{{50, 0}, {75, 50}}}
        << 0.0 << QPointF(50, 0) << QPointF(75, 50);
}

void TestRowWatch::sparkline() {
    QFETCH(Prices, prices);
    QFETCH(QList<QPolygonF>, segments);
    QFETCH(double, baseline);
    QFETCH(QPointF, high);
    QFETCH(QPointF, low);
    const Sparkline line = SparklinePoints(prices, QRectF(0, 0, 100, 50));
    QVERIFY(!line.empty);
    // Copied into a QList because that is the type of the column.
    QCOMPARE(QList<QPolygonF>(line.segments.begin(), line.segments.end()), segments);
    // QCOMPARE allows doubles a relative difference, which shrinks to nothing at zero: the row
    // expecting 0.0 needs exactly 0.
    QCOMPARE(line.baselineY, baseline);
    QCOMPARE(line.high, high);
    QCOMPARE(line.low, low);

    // Gaps alone leave no low or high to scale by, so only the flag is checked. It stands apart
    // from the rows, which all have at least one price.
    QVERIFY(SparklinePoints({std::nullopt, std::nullopt}, QRectF(0, 0, 100, 50)).empty);
}

// A read without a name, or with a caption that is no price, is a gap in the row's prices,
// not the price that its label still shows.
void TestRowWatch::failedReadLeavesAGap() {
    QuoteWatch watch({}, {});
    watch.noteRead(1, Read("3,150"), DesignedPageMap(), At("09:00:00"));
    // Only the code is filled in; the empty name is what makes this a failed read.
    watch.noteRead(1, QuoteRecord{"4755"_code, {}, {}, {}, {}}, DesignedPageMap(), At("09:02:00"));
    watch.noteRead(1, Read("---"), DesignedPageMap(), At("09:04:00"));
    watch.noteRead(1, Read("3,160"), DesignedPageMap(), At("09:06:00"));
    const Prices expected{3150.0, std::nullopt, std::nullopt, 3160.0};
    QCOMPARE(watch.row(1).prices, expected);
    QCOMPARE(watch.row(1).times.lastGood, At("09:06:00"));
    // Rows are kept apart: a row never read has no entries at all, not even a gap.
    QVERIFY(watch.row(2).prices.empty());
}

using TimedPrices = QList<QPair<QDateTime, double>>;
// Aliased for the same reason as Reads: the macro can't take the comma in QPair.
Q_DECLARE_METATYPE(TimedPrices)

void TestRowWatch::dayPrices_data() {
    QTest::addColumn<TimedPrices>("reads");
    QTest::addColumn<Prices>("kept");
    const QDate day(2026, 12, 14);
    // Like At, but with the date as a parameter, for reads on different days.
    const auto at = [](QDate date, const char* clock) {
        return QDateTime(date, QTime::fromString(QLatin1String(clock), "HH:mm:ss"));
    };
    QTest::newRow("one day: every read")
        << TimedPrices{{at(day, "09:00:00"), 1}, {at(day, "12:00:00"), 2}, {at(day, "23:59:59"), 3}}
        << Prices{1.0, 2.0, 3.0};
    // One second apart across midnight is enough to drop both earlier reads.
    QTest::newRow("past midnight: the new day's line alone")
        << TimedPrices{{at(day, "23:59:58"), 1},
                       {at(day, "23:59:59"), 2},
                       {at(day.addDays(1), "00:00:00"), 3},
                       {at(day.addDays(1), "00:00:01"), 4}}
        << Prices{3.0, 4.0};
    // Comparing the time of day alone would see no change here; the dates must be compared.
    QTest::newRow("the same clock a day later")
        << TimedPrices{{at(day, "10:00:00"), 1}, {at(day.addDays(1), "10:00:00"), 2}}
        << Prices{2.0};
    // 21 days on is 4 January 2027, again a Monday, so a comparison by weekday would wrongly join
    // the two days.
    QTest::newRow("weeks apart, then the day's reads")
        << TimedPrices{{at(day, "10:00:00"), 1},
                       {at(day.addDays(21), "09:00:00"), 2},
                       {at(day.addDays(21), "09:02:00"), 3}}
        << Prices{2.0, 3.0};
}

// The read time decides: a read on another local day than the one before starts afresh.
void TestRowWatch::dayPrices() {
    QFETCH(TimedPrices, reads);
    QFETCH(Prices, kept);
    Prices prices;
    // Invalid until the first read is added, so AddDayPrice must also take an empty list with no
    // earlier read.
    QDateTime last;
    for (const auto& [when, price] : reads) {
        prices = AddDayPrice(std::move(prices), last, when, price);
        // Set only after the call, which needs the time of the read before to tell whether the day
        // has changed.
        last = when;
    }
    QCOMPARE(prices, kept);
}

// Through the row: the tooltip's times stay those of the reads; the sparkline's prices are the
// second day's only.
void TestRowWatch::readsOnTwoDays() {
    QuoteWatch watch({}, {});
    const QDateTime evening = At("15:00:00");
    const QDateTime morning = At("09:00:00").addDays(1);
    watch.noteRead(1, Read("3,150"), DesignedPageMap(), evening.addSecs(-120));
    watch.noteRead(1, Read("3,160"), DesignedPageMap(), evening);
    // The new day begins with a failure, so its line starts with a gap rather than waiting for the
    // first good price.
    watch.noteRead(1, QuoteRecord{"4755"_code, {}, {}, {}, {}}, DesignedPageMap(), morning);
    watch.noteRead(1, Read("3,170"), DesignedPageMap(), morning.addSecs(120));
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    QCOMPARE(watch.row(1).prices, (Prices{std::nullopt, 3170.0}));
    QCOMPARE(watch.row(1).times.lastGood, morning.addSecs(120));

    // A third day, 16 December, with nothing but a failed read: the prices shrink to one gap.
    watch.noteRead(1, QuoteRecord{"4755"_code, {}, {}, {}, {}}, DesignedPageMap(),
                   morning.addDays(1));
    QCOMPARE(watch.row(1).prices, Prices{std::nullopt});
    // Only the prices start afresh with the day; the last good time is carried over. The tip gives
    // no dates, so the 09:02:00 of the 15th stands beside the failure at 09:00:00 on the 16th.
    QCOMPARE(WatchedRowTipText(watch.row(1)),
             QStringLiteral(u"取得不可 09:00:00（最終取得 09:02:00）"));
}

// A read a second through a whole day fits; a clock set back within the day (the only way to
// read more often) never makes the row hold more, and the newest reads are the ones kept.
void TestRowWatch::dayPricesBounded() {
    // 25 hours is the length of a local day on which the clock goes back an hour: 90,000 seconds,
    // plus one to count both ends, makes 90,001.
    QCOMPARE(kMaxDayPrices, size_t(25 * 60 * 60 + 1));
    const QDateTime midnight(QDate(2026, 12, 14), QTime(0, 0));
    Prices prices;
    QDateTime last;
    size_t most = 0;
    // 91,001 reads, 1,000 more than the row may hold.
    const int reads = int(kMaxDayPrices) + 1000;
    for (int i = 0; i < reads; ++i) {
        // The date stays the same throughout. Letting the seconds run on past 86,399 would reach
        // the next day, empty the list and never test the limit.
        const QDateTime when = midnight.addSecs(i % 86400); // the clock goes back after each day
        prices = AddDayPrice(std::move(prices), last, when, double(i));
        last = when;
        // Taken at every step, since a list that grew too long and was cut later would look right
        // at the end.
        most = std::max(most, prices.size());
        if (i == 86399)
            QCOMPARE(prices.size(), size_t(86400)); // a whole day at one read a second
    }
    QCOMPARE(most, kMaxDayPrices);
    QCOMPARE(prices.size(), kMaxDayPrices);
    QCOMPARE(prices.back(), std::optional(double(reads - 1)));
    // The values are the read numbers, so the oldest one kept is 91,001 - 90,001 = 1000: reads 0
    // to 999 have gone.
    QCOMPARE(prices.front(), std::optional(double(reads - int(kMaxDayPrices))));
}

void TestRowWatch::problemLine_data() {
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("line");
    QTest::newRow("a refused connection")
        << "connection refused" << QStringLiteral(u"原因 接続が拒否されました");
    QTest::newRow("a host not found")
        << "host not found" << QStringLiteral(u"原因 ホストが見つかりません");
    // The detail in brackets is dropped from the line.
    QTest::newRow("an untrusted certificate")
        << "certificate not trusted (The issuer certificate of a locally looked up certificate "
           "could not be found)"
        << QStringLiteral(u"原因 サーバーの証明書を信頼できません");
    // The seconds are taken over from the message, not fixed in the text.
    QTest::newRow("no answer within the page timeout")
        << "no answer within PageTimeout (2.5 s)"
        << QStringLiteral(u"原因 2.5 秒以内に応答がありません");
    QTest::newRow("an HTTP error status")
        << "HTTP status 500" << QStringLiteral(u"原因 HTTP ステータス 500");
    QTest::newRow("a page without the labels")
        << QStringLiteral(u"a page without the labels 現在値, 前日比 and 出来高")
        << QStringLiteral(u"原因 「現在値」「前日比」「出来高」のないページ");
    // Filled in by chained QString::arg calls, a label such as "%2" would itself be taken for the
    // next placeholder; the labels must come out unchanged and in order.
    QTest::newRow("labels with a %") << QStringLiteral(u"a page without the labels %2, %3 and %1")
                                     << QStringLiteral(u"原因 「%2」「%3」「%1」のないページ");
    QTest::newRow("a page closed while it loaded")
        << "the page was closed while it loaded"
        << QStringLiteral(u"原因 読み込み中にページが閉じられました");
    // The value starts after the last colon, not the one inside "[:port]", and keeps its space.
    QTest::newRow("host setting") << "BROKER Host is not a host[:port]: a b"
                                  << QStringLiteral(
                                         u"原因 BROKER Host の値がホスト名ではありません: a b");
    QTest::newRow("words not known: as they are")
        << "SSL handshake failed" << QStringLiteral(u"原因 SSL handshake failed");
}

void TestRowWatch::problemLine() {
    QFETCH(QString, problem);
    QFETCH(QString, line);
    QCOMPARE(ProblemLine(problem), line);
}

// The reason is one more line under the designed one, only while the last read is the failed one.
void TestRowWatch::failureExplainedInTheTip() {
    QuoteWatch watch({}, {});
    watch.noteRead(1, Read("3,150"), DesignedPageMap(), At("09:00:00"));
    watch.noteRead(1, QuoteRecord{"4755"_code, {}, {}, {}, {}}, DesignedPageMap(), At("09:02:00"),
                   QStringLiteral("connection refused"));
    QCOMPARE(WatchedRowTipText(watch.row(1)),
             QStringLiteral(u"取得不可 09:02:00（最終取得 09:00:00）\n原因 接続が拒否されました"));
    watch.noteRead(1, Read("3,160"), DesignedPageMap(), At("09:04:00"));
    QCOMPARE(WatchedRowTipText(watch.row(1)), QStringLiteral(u"最終取得 09:04:00"));
    // No reason is passed this time, so there is no second line; the "connection refused" of 09:02
    // must not come back.
    watch.noteRead(1, QuoteRecord{"4755"_code, {}, {}, {}, {}}, DesignedPageMap(), At("09:06:00"));
    QCOMPARE(WatchedRowTipText(watch.row(1)),
             QStringLiteral(u"取得不可 09:06:00（最終取得 09:04:00）"));
}

// The lines under the read time (that line is the machine's clock, shown above). Catches: the
// state taken at the read instead of now, a read in the closing auction marked as the closing
// price, the mark missing on a closed day, the market line put below the reason instead of
// under the read time.
void TestRowWatch::marketInTheTip_data() {
    QTest::addColumn<QString>("goodAt");   // Japan time
    QTest::addColumn<QString>("failedAt"); // empty: the last read was good
    QTest::addColumn<QString>("now");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("morning") << "2026-12-14T10:00:00" << QString() << "2026-12-14T10:00:30"
                             << QStringList{QStringLiteral(u"市場: 前場 (11:30 前場終了)")};
    QTest::newRow("after the close")
        << "2026-12-14T15:31:00" << QString() << "2026-12-14T15:32:00"
        << QStringList{QStringLiteral(u"市場: 大引け後 (12/15(火) 9:00 前場開始)"),
                       QStringLiteral(u"終値（大引け後の取得）")};
    // The two lines go by different times: the state by now, 15:32, and the closing price mark by
    // the read, which at 15:29 came before the close and so gets none.
    QTest::newRow("closing auction")
        << "2026-12-14T15:29:00" << QString() << "2026-12-14T15:32:00"
        << QStringList{QStringLiteral(u"市場: 大引け後 (12/15(火) 9:00 前場開始)")};
    // 19 December 2026 is a Saturday, so the next opening is on Monday the 21st.
    QTest::newRow("closed day") << "2026-12-19T10:00:00" << QString() << "2026-12-19T10:01:00"
                                << QStringList{
                                       QStringLiteral(u"市場: 休場日 (12/21(月) 9:00 前場開始)"),
                                       QStringLiteral(u"終値（大引け後の取得）")};
    // The mark follows the last good read at 15:31, not the failure after it, and the reason comes
    // last.
    QTest::newRow("failed after the close")
        << "2026-12-14T15:31:00"
        << "2026-12-14T15:33:00"
        << "2026-12-14T15:34:00"
        << QStringList{QStringLiteral(u"市場: 大引け後 (12/15(火) 9:00 前場開始)"),
                       QStringLiteral(u"終値（大引け後の取得）"),
                       QStringLiteral(u"原因 接続が拒否されました")};
}

void TestRowWatch::marketInTheTip() {
    QFETCH(QString, goodAt);
    QFETCH(QString, failedAt);
    QFETCH(QString, now);
    QFETCH(QStringList, lines);
    // The text has no zone, so it is parsed as local time; its date and time are then taken as
    // Japan's and converted to the machine's zone. In London 10:00 becomes 01:00, the same
    // instant.
    const auto japan = [](const QString& text) {
        const QDateTime parsed = QDateTime::fromString(text, Qt::ISODate);
        return QDateTime(parsed.date(), parsed.time(), tickwin::market::JapanZone()).toLocalTime();
    };
    QuoteWatch watch({}, {});
    watch.noteRead(1, Read("3,150"), DesignedPageMap(), japan(goodAt));
    if (!failedAt.isEmpty())
        watch.noteRead(1, QuoteRecord{"4755"_code, {}, {}, {}, {}}, DesignedPageMap(),
                       japan(failedAt), QStringLiteral("connection refused"));
    // The present time and the zone are passed in, so the result doesn't depend on when or where
    // the test runs. With Japan's zone the expected lines don't carry the words 日本時間.
    const QStringList shown = WatchedRowTipText(watch.row(1), tickwin::market::Calendar(),
                                                japan(now), tickwin::market::JapanZone())
                                  .split(u'\n');
    // The first line varies with the machine's zone and is left out; comparing all the rest also
    // catches a line too many or in the wrong place.
    QCOMPARE(shown.mid(1), lines);
}

// Runs without an application object, so tests added here can't use widgets or anything else that
// needs one.
QTEST_APPLESS_MAIN(TestRowWatch)
#include "tst_row_watch.moc"
