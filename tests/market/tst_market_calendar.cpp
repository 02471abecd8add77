// The exchange's calendar: the national holidays as published, the closed days around New Year,
// the sessions' edges before and after the longer afternoon, the MARKET settings, and quiet
// nights' waits. Every time is given in Japan time and handed over in the machine's zone, so the
// run under another TZ (tests/CMakeLists.txt) shows the state follows Tokyo's clock.

#include "common/setting_keys.h"
#include "common/setting_reader.h"
#include "common/settings.h"
#include "market/calendar.h"
#include "market/holidays.h"
#include "market/quiet_nights.h"
#include "market/state_text.h"
#include "temp_settings.h"

#include <QTest>

using namespace tickwin;
using namespace tickwin::market;

namespace {

// A moment in Japan, as the machine's clock would give it.
QDateTime Japan(const QString& text) {
    return QDateTime(QDateTime::fromString(text, Qt::ISODate).date(),
                     QDateTime::fromString(text, Qt::ISODate).time(), JapanZone())
        .toLocalTime();
}

} // namespace

class TestMarketCalendar : public QObject {
    Q_OBJECT
private slots:
    void holidaysAsPublished_data();
    void holidaysAsPublished();
    void holidayNames_data();
    void holidayNames();
    void tradingDays_data();
    void tradingDays();
    void stateLine_data();
    void stateLine();
    void japanNamed_data();
    void japanNamed();
    void settingsOverride_data();
    void settingsOverride();
    void quietWait_data();
    void quietWait();
};

// The lists as the Cabinet Office publishes them, substitute and sandwiched days included.
// Catches: a Monday holiday one week off (NthMonday counting from 0), the equinox formula's
// rounding, a Sunday holiday's substitute landing on a holiday (5 May 2025), the Games' days of
// 2020 and 2021 left at the rule's dates, 23 December kept after 2018.
void TestMarketCalendar::holidaysAsPublished_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<QStringList>("days");
    QTest::newRow("2019") << 2019
                          << QStringList{"01-01", "01-14", "02-11", "03-21", "04-29", "04-30",
                                         "05-01", "05-02", "05-03", "05-04", "05-05", "05-06",
                                         "07-15", "08-11", "08-12", "09-16", "09-23", "10-14",
                                         "10-22", "11-03", "11-04", "11-23"};
    QTest::newRow("2020") << 2020
                          << QStringList{"01-01", "01-13", "02-11", "02-23", "02-24", "03-20",
                                         "04-29", "05-03", "05-04", "05-05", "05-06", "07-23",
                                         "07-24", "08-10", "09-21", "09-22", "11-03", "11-23"};
    QTest::newRow("2021") << 2021
                          << QStringList{"01-01", "01-11", "02-11", "02-23", "03-20", "04-29",
                                         "05-03", "05-04", "05-05", "07-22", "07-23", "08-08",
                                         "08-09", "09-20", "09-23", "11-03", "11-23"};
    QTest::newRow("2022") << 2022
                          << QStringList{"01-01", "01-10", "02-11", "02-23", "03-21", "04-29",
                                         "05-03", "05-04", "05-05", "07-18", "08-11", "09-19",
                                         "09-23", "10-10", "11-03", "11-23"};
    QTest::newRow("2023") << 2023
                          << QStringList{"01-01", "01-02", "01-09", "02-11", "02-23", "03-21",
                                         "04-29", "05-03", "05-04", "05-05", "07-17", "08-11",
                                         "09-18", "09-23", "10-09", "11-03", "11-23"};
    QTest::newRow("2024") << 2024
                          << QStringList{"01-01", "01-08", "02-11", "02-12", "02-23", "03-20",
                                         "04-29", "05-03", "05-04", "05-05", "05-06", "07-15",
                                         "08-11", "08-12", "09-16", "09-22", "09-23", "10-14",
                                         "11-03", "11-04", "11-23"};
    QTest::newRow("2025") << 2025 << QStringList{"01-01", "01-13", "02-11", "02-23", "02-24",
                                                 "03-20", "04-29", "05-03", "05-04", "05-05",
                                                 "05-06", "07-21", "08-11", "09-15", "09-23",
                                                 "10-13", "11-03", "11-23", "11-24"};
    QTest::newRow("2026") << 2026
                          << QStringList{"01-01", "01-12", "02-11", "02-23", "03-20", "04-29",
                                         "05-03", "05-04", "05-05", "05-06", "07-20", "08-11",
                                         "09-21", "09-22", "09-23", "10-12", "11-03", "11-23"};
}

void TestMarketCalendar::holidaysAsPublished() {
    QFETCH(int, year);
    QFETCH(QStringList, days);
    QStringList computed;
    for (const Holiday& holiday : HolidaysOf(year))
        computed << holiday.date.toString(QStringLiteral("MM-dd"));
    QCOMPARE(computed, days);
}

// Catches: the Games' stand-in days named by the rule's holiday, a substitute or sandwiched day
// named after its neighbour, Sports Day under its name of before 2020.
void TestMarketCalendar::holidayNames_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("name");
    QTest::newRow("enthronement") << QDate(2019, 5, 1) << QStringLiteral(u"天皇の即位の日");
    QTest::newRow("sandwiched 2019") << QDate(2019, 4, 30) << QStringLiteral(u"国民の休日");
    QTest::newRow("Games 2020") << QDate(2020, 7, 24) << QStringLiteral(u"スポーツの日");
    QTest::newRow("substitute") << QDate(2024, 2, 12) << QStringLiteral(u"振替休日");
    QTest::newRow("sandwiched 2026") << QDate(2026, 9, 22) << QStringLiteral(u"国民の休日");
    QTest::newRow("Sports Day 2019") << QDate(2019, 10, 14) << QStringLiteral(u"体育の日");
    QTest::newRow("Emperor 2018") << QDate(2018, 12, 24) << QStringLiteral(u"振替休日");
    QTest::newRow("no Emperor 2019") << QDate(2019, 12, 23) << QString();
    QTest::newRow("working day") << QDate(2026, 12, 14) << QString();
}

void TestMarketCalendar::holidayNames() {
    QFETCH(QDate, date);
    QFETCH(QString, name);
    QCOMPARE(HolidayName(date), name);
}

// Catches: 31 December or 1 to 3 January left open, 4 January closed as if it were part of
// New Year, a Saturday taken for a trading day, a holiday's substitute left open.
void TestMarketCalendar::tradingDays_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("reason");
    QTest::newRow("30 Dec 2025") << QDate(2025, 12, 30) << QString();
    QTest::newRow("31 Dec 2025") << QDate(2025, 12, 31) << QStringLiteral(u"年末年始");
    QTest::newRow("1 Jan 2026") << QDate(2026, 1, 1) << QStringLiteral(u"元日");
    QTest::newRow("2 Jan 2026") << QDate(2026, 1, 2) << QStringLiteral(u"年末年始");
    QTest::newRow("3 Jan 2026") << QDate(2026, 1, 3) << QStringLiteral(u"土曜日");
    QTest::newRow("5 Jan 2026") << QDate(2026, 1, 5) << QString();
    QTest::newRow("3 Jan 2024") << QDate(2024, 1, 3) << QStringLiteral(u"年末年始");
    QTest::newRow("4 Jan 2024") << QDate(2024, 1, 4) << QString();
    QTest::newRow("2 Jan 2023 substitute") << QDate(2023, 1, 2) << QStringLiteral(u"振替休日");
    QTest::newRow("4 Jan 2023") << QDate(2023, 1, 4) << QString();
    QTest::newRow("Sunday") << QDate(2026, 12, 13) << QStringLiteral(u"日曜日");
}

void TestMarketCalendar::tradingDays() {
    QFETCH(QDate, date);
    QFETCH(QString, reason);
    const Calendar calendar;
    QCOMPARE(calendar.closedReason(date).value_or(QString()), reason);
    QCOMPARE(calendar.closedReason(date).has_value(), !reason.isEmpty());
    QCOMPARE(calendar.isTradingDay(date), reason.isEmpty());
}

// The line the tooltip shows. Catches: a session's edge on the wrong side (< for <=), the
// afternoon of before 5 November 2024 still running to 15:30 or the closing auction shown then,
// the next opening on the next weekday instead of the next trading day, the date left off a
// change that is not today, the machine's date taken for Japan's.
void TestMarketCalendar::stateLine_data() {
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("line");
    QTest::newRow("8:59:59") << "2026-12-14T08:59:59"
                             << QStringLiteral(u"市場: 取引開始前 (9:00 前場開始)");
    QTest::newRow("9:00") << "2026-12-14T09:00:00"
                          << QStringLiteral(u"市場: 前場 (11:30 前場終了)");
    QTest::newRow("11:30") << "2026-12-14T11:30:00"
                           << QStringLiteral(u"市場: 昼休み (12:30 後場開始)");
    QTest::newRow("12:30") << "2026-12-14T12:30:00"
                           << QStringLiteral(u"市場: 後場 (15:25 クロージング・オークション開始)");
    QTest::newRow("15:25") << "2026-12-14T15:25:00"
                           << QStringLiteral(u"市場: クロージング・オークション (15:30 大引け)");
    QTest::newRow("15:30") << "2026-12-14T15:30:00"
                           << QStringLiteral(u"市場: 大引け後 (12/15(火) 9:00 前場開始)");
    QTest::newRow("15:00 before Nov 2024")
        << "2024-11-01T15:00:00" << QStringLiteral(u"市場: 大引け後 (11/5(火) 9:00 前場開始)");
    QTest::newRow("14:59 before Nov 2024")
        << "2024-11-01T14:59:59" << QStringLiteral(u"市場: 後場 (15:00 大引け)");
    QTest::newRow("15:00 from 5 Nov 2024")
        << "2024-11-05T15:00:00"
        << QStringLiteral(u"市場: 後場 (15:25 クロージング・オークション開始)");
    QTest::newRow("Friday night") << "2026-12-18T23:00:00"
                                  << QStringLiteral(u"市場: 大引け後 (12/21(月) 9:00 前場開始)");
    QTest::newRow("31 Dec") << "2025-12-31T10:00:00"
                            << QStringLiteral(u"市場: 休場日 (1/5(月) 9:00 前場開始)");
    QTest::newRow("2 Jan 2027") << "2027-01-02T10:00:00"
                                << QStringLiteral(u"市場: 休場日 (1/4(月) 9:00 前場開始)");
    QTest::newRow("Japan's morning, machine's evening")
        << "2026-12-15T07:30:00" << QStringLiteral(u"市場: 取引開始前 (9:00 前場開始)");
}

void TestMarketCalendar::stateLine() {
    QFETCH(QString, at);
    QFETCH(QString, line);
    const QDateTime now = Japan(at);
    QCOMPARE(MarketLine(Calendar().stateAt(now), now, JapanZone()), line);
}

// The reader's zone handed in: Japan's times named wherever its clock is not Japan's. Catches:
// the note given in Japan, left off abroad, or decided by the machine's zone instead of the one
// handed in (this program runs under TZ=Pacific/Honolulu too).
void TestMarketCalendar::japanNamed_data() {
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("line");
    QTest::newRow("Tokyo, change today")
        << "Asia/Tokyo"
        << "2026-12-14T10:00:00" << QStringLiteral(u"市場: 前場 (11:30 前場終了)");
    QTest::newRow("Tokyo, change another day")
        << "Asia/Tokyo"
        << "2026-12-15T16:00:00" << QStringLiteral(u"市場: 大引け後 (12/16(水) 9:00 前場開始)");
    QTest::newRow("UTC, change today")
        << "UTC"
        << "2026-12-14T10:00:00" << QStringLiteral(u"市場: 前場 (日本時間 11:30 前場終了)");
    QTest::newRow("Honolulu, change another day")
        << "Pacific/Honolulu"
        << "2026-12-15T16:00:00"
        << QStringLiteral(u"市場: 大引け後 (日本時間 12/16(水) 9:00 前場開始)");
    QTest::newRow("New York in summer")
        << "America/New_York"
        << "2026-07-01T11:30:00" << QStringLiteral(u"市場: 昼休み (日本時間 12:30 後場開始)");
    QTest::newRow("a zone not known: named")
        << "Nowhere/Here"
        << "2026-12-14T10:00:00" << QStringLiteral(u"市場: 前場 (日本時間 11:30 前場終了)");
}

void TestMarketCalendar::japanNamed() {
    QFETCH(QString, zone);
    QFETCH(QString, at);
    QFETCH(QString, line);
    const QDateTime now = Japan(at);
    QCOMPARE(MarketLine(Calendar().stateAt(now), now, QTimeZone(zone.toUtf8())), line);
}

// Catches: a MARKET value ignored, an open day that stays closed, a malformed value used in part
// or refused without a note.
void TestMarketCalendar::settingsOverride_data() {
    QTest::addColumn<QByteArray>("market");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("note");
    QTest::newRow("sessions") << QByteArray("Sessions=09:00-11:30,12:30-15:00\r\n")
                              << "2026-12-14T15:10:00"
                              << QStringLiteral(u"市場: 大引け後 (12/15(火) 9:00 前場開始)")
                              << QString();
    QTest::newRow("closed day") << QByteArray("ClosedDays=2026-12-15, 2026-12-16\r\n")
                                << "2026-12-14T16:00:00"
                                << QStringLiteral(u"市場: 大引け後 (12/17(木) 9:00 前場開始)")
                                << QString();
    QTest::newRow("open day") << QByteArray("OpenDays=2026-01-02\r\n") << "2026-01-02T10:00:00"
                              << QStringLiteral(u"市場: 前場 (11:30 前場終了)") << QString();
    QTest::newRow("malformed sessions")
        << QByteArray("Sessions=9:00-11:30,12:30\r\n") << "2026-12-14T15:10:00"
        << QStringLiteral(u"市場: 後場 (15:25 クロージング・オークション開始)")
        << "MARKET Sessions: '12:30' is no session of the form HH:MM-HH:MM; read as not set";
    QTest::newRow("malformed dates")
        << QByteArray("ClosedDays=2026-12-15,2026-13-01\r\n") << "2026-12-15T10:00:00"
        << QStringLiteral(u"市場: 前場 (11:30 前場終了)")
        << "MARKET ClosedDays: '2026-13-01' is no date of the form YYYY-MM-DD; read as not set";
}

void TestMarketCalendar::settingsOverride() {
    QFETCH(QByteArray, market);
    QFETCH(QString, at);
    QFETCH(QString, line);
    QFETCH(QString, note);
    const testing::TempSettings settings;
    settings.setBytes("[MARKET]\r\n" + market);
    QStringList notes;
    const Calendar calendar = CalendarFromSettings(common::Settings(settings.folder()), &notes);
    const QDateTime now = Japan(at);
    QCOMPARE(MarketLine(calendar.stateAt(now), now, JapanZone()), line);
    QCOMPARE(notes, note.isEmpty() ? QStringList() : QStringList{note});
}

// -1 stands for "a pass is due now". Catches: a rest during a session, no pass after the close
// (the closing prices never read), a rest past the opening (the wait not capped by it, or
// rounded down into the minute before), no look at the clock within the interval, a busy loop
// when the interval is 0.
void TestMarketCalendar::quietWait_data() {
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("passStart");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("wait");
    QTest::newRow("morning") << "2026-12-14T10:00:00"
                             << "2026-12-14T09:58:00" << 120 << -1;
    QTest::newRow("closing auction") << "2026-12-14T15:29:00"
                                     << "2026-12-14T15:27:00" << 120 << -1;
    QTest::newRow("first look after the close") << "2026-12-14T15:31:00"
                                                << "2026-12-14T15:29:00" << 120 << -1;
    QTest::newRow("after the closing read") << "2026-12-14T15:33:10"
                                            << "2026-12-14T15:31:00" << 120 << 120;
    QTest::newRow("lunch read") << "2026-12-14T11:31:00"
                                << "2026-12-14T11:29:30" << 120 << -1;
    QTest::newRow("lunch rest") << "2026-12-14T12:29:30"
                                << "2026-12-14T11:31:00" << 120 << 30;
    QTest::newRow("just before the opening") << "2026-12-15T08:59:59.500"
                                             << "2026-12-14T15:31:00" << 120 << 1;
    QTest::newRow("Friday night") << "2026-12-18T23:00:10"
                                  << "2026-12-18T23:00:00" << 600 << 600;
    QTest::newRow("no interval") << "2026-12-19T03:00:00"
                                 << "2026-12-18T23:00:00" << 0 << 60;
}

void TestMarketCalendar::quietWait() {
    QFETCH(QString, now);
    QFETCH(QString, passStart);
    QFETCH(int, interval);
    QFETCH(int, wait);
    const std::optional<qint32> computed =
        QuietWait(Calendar(), Japan(now), Japan(passStart), interval);
    QCOMPARE(computed.value_or(-1), wait);
}

QTEST_GUILESS_MAIN(TestMarketCalendar)
#include "tst_market_calendar.moc"
