// The polling pass with quiet nights, driven by the clock: the wait moves the clock on instead of
// sleeping, the reads' Japan times are kept and compared with the times the rule gives. A Run
// started at 15:29, at 23:00 on a Friday, on 2 January, over lunch, on a machine that sleeps
// through the night, and with quiet nights off.
#include "common/clock.h"
#include "common/stop_flag.h"
#include "market/calendar.h"
#include "quotes/polling_pass.h"

#include <QTest>

using namespace tickwin;

namespace {

QDateTime Japan(const QString& text) {
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODate);
    return QDateTime(parsed.date(), parsed.time(), market::JapanZone());
}

} // namespace

class TestQuietNights : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void readTimes_data();
    void readTimes();
};

void TestQuietNights::cleanup() {
    common::ReleaseClock();
    common::SetStopRequested(0);
}

// Catches: no read after the close (the closing prices never shown), a read in the night, the
// interval waited from the opening (9:02 instead of 9:00), one long wait until the opening that
// a sleeping machine stretches past it, 2 January taken for a trading day, quiet nights acting
// when they are off.
void TestQuietNights::readTimes_data() {
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("sleepFrom");  // the machine is suspended from then...
    QTest::addColumn<QString>("sleepUntil"); // ...until then (empty: it never sleeps)
    QTest::addColumn<QStringList>("reads");
    QTest::newRow("Run at 15:29") << true << "2026-12-14T15:29:00"
                                  << "2026-12-15T09:03:00" << QString() << QString()
                                  << QStringList{"12-14 15:29:00", "12-14 15:31:01",
                                                 "12-15 09:00:00", "12-15 09:02:01"};
    QTest::newRow("Friday 23:00") << true << "2026-12-18T23:00:00"
                                  << "2026-12-21T09:01:00" << QString() << QString()
                                  << QStringList{"12-18 23:00:00", "12-21 09:00:00"};
    QTest::newRow("2 January") << true << "2027-01-02T10:00:00"
                               << "2027-01-04T09:01:00" << QString() << QString()
                               << QStringList{"01-02 10:00:00", "01-04 09:00:00"};
    QTest::newRow("lunch") << true << "2026-12-14T11:29:00"
                           << "2026-12-14T12:31:00" << QString() << QString()
                           << QStringList{"12-14 11:29:00", "12-14 11:31:01", "12-14 12:30:00"};
    QTest::newRow("machine asleep overnight")
        << true << "2026-12-14T15:29:00"
        << "2026-12-15T09:32:00"
        << "2026-12-14T20:00:00"
        << "2026-12-15T09:30:00"
        << QStringList{"12-14 15:29:00", "12-14 15:31:01", "12-15 09:31:02"};
    QTest::newRow("quiet nights off")
        << false << "2026-12-18T23:00:00"
        << "2026-12-18T23:10:00" << QString() << QString()
        << QStringList{"12-18 23:00:00", "12-18 23:02:01", "12-18 23:04:02", "12-18 23:06:03",
                       "12-18 23:08:04"};
}

void TestQuietNights::readTimes() {
    QFETCH(bool, quiet);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, sleepFrom);
    QFETCH(QString, sleepUntil);
    QFETCH(QStringList, reads);
    const QDateTime last = Japan(end);
    const QDateTime asleep = sleepFrom.isEmpty() ? QDateTime() : Japan(sleepFrom);
    const QDateTime awake = sleepUntil.isEmpty() ? QDateTime() : Japan(sleepUntil);
    common::SetClock(Japan(start));
    common::SetStopRequested(0);

    QStringList readAt;
    quotes::PassSteps steps;
    steps.clock = common::ProgramClock();
    steps.quote = [&](int) {
        readAt << market::InJapan(common::Now()).toString(QStringLiteral("MM-dd HH:mm:ss"));
    };
    // A wait counts the machine's running time: while it is suspended the time passes without
    // the wait moving on.
    steps.wait = [&](qint32 seconds) {
        QDateTime until = common::Now().addSecs(qMax(seconds, 0));
        if (asleep.isValid() && common::Now() < asleep && until > asleep)
            until = awake.addSecs(asleep.secsTo(until));
        common::SetClock(until);
        if (common::Now() >= last)
            common::SetStopRequested(1);
    };
    steps.interval = [] { return 120; };
    if (quiet)
        steps.quiet = [] { return std::optional(market::Calendar()); };
    while (common::StopRequested != 1)
        quotes::PollingPass({QStringLiteral("4755")}, steps);
    QCOMPARE(readAt, reads);
}

QTEST_GUILESS_MAIN(TestQuietNights)
#include "tst_quiet_nights.moc"
