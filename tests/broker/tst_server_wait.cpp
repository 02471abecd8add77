// A broker that answers 429 or 503 with Retry-After: the value as seconds or an HTTP date, capped
// at an hour, a malformed one taken as the refresh interval; no read reaches the gateway in the
// wait (the simulator counts none), each says why in the row's reason line, and the reads resume
// at its end. The login goes out all the same. The clock is set, so nothing here waits.
#include "broker/login_session.h"
#include "broker/quote_reader.h"
#include "browser/instance.h"
#include "browser/server_wait.h"
#include "browser/window_registry.h"
#include "common/clock.h"
#include "common/messages.h"
#include "common/program_end.h"
#include "common/settings.h"
#include "quotes/pass_setup.h"
#include "quotes/row_times.h"

#include "broker_sim_process.h"
#include "temp_settings.h"

#include <QTest>

using tickwin::common::operator""_code;
using namespace tickwin;
using testing::BrokerSimProcess;
using testing::TempSettings;

namespace {

// 2026-12-14 12:00:00 UTC, a Monday, 21:00 in Japan.
const QDateTime kStart(QDate(2026, 12, 14), QTime(12, 0), Qt::UTC);
const QString kQuotePath = QStringLiteral("/ETGate/");
const QString kUser = QStringLiteral("tester");
const QString kPassword = QStringLiteral("s3cret-pass");

QString ReasonAt(qint64 seconds) {
    return QStringLiteral(u"原因 証券会社から %1 まで待つよう求められています")
        .arg(kStart.addSecs(seconds).toLocalTime().toString(QStringLiteral("HH:mm:ss")));
}

} // namespace

class TestServerWait : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void retryAfterValue_data();
    void retryAfterValue();
    void noReadInTheWait_data();
    void noReadInTheWait();
    void loginGoesOutInTheWait();
};

void TestServerWait::initTestCase() {
    // A zone with a daylight-saving gap, so a date read as local time shows.
    qputenv("TZ", "Europe/Berlin");
}

void TestServerWait::init() {
    browser::ForgetServerWaits();
    common::SetClock(kStart);
}

void TestServerWait::cleanup() {
    common::ReleaseClock();
    browser::ForgetServerWaits();
    for (const auto& w : browser::OpenWindows())
        if (w)
            w->quit();
    QTRY_VERIFY(browser::OpenWindows().isEmpty());
}

// -1: the value does not read. Catches: an HTTP date read as local time (the machine is in
// Berlin, whose clocks skip 02:00-03:00 on 2026-03-29), a date in the past giving a negative
// wait, a fraction or sign taken for seconds, digits beyond 32 bits wrapping, leading zeros
// counted as digits, the RFC 850 or asctime form not read, a two-digit year put in the wrong
// century, a one-digit asctime day or a leap second refused, a form's spacing not kept.
void TestServerWait::retryAfterValue_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<qint64>("seconds");
    QTest::newRow("seconds") << QByteArray("20") << qint64(20);
    QTest::newRow("spaces") << QByteArray(" 7 ") << qint64(7);
    QTest::newRow("leading zeros") << QByteArray("0000000005") << qint64(5);
    QTest::newRow("zeros") << QByteArray("000000000000") << qint64(0);
    QTest::newRow("date") << QByteArray("Mon, 14 Dec 2026 12:00:30 GMT") << qint64(30);
    QTest::newRow("date past") << QByteArray("Mon, 14 Dec 2026 11:00:00 GMT") << qint64(0);
    QTest::newRow("date next day") << QByteArray("Tue, 15 Dec 2026 12:00:00 GMT") << qint64(86400);
    QTest::newRow("date leap second") << QByteArray("Mon, 14 Dec 2026 12:00:60 GMT") << qint64(60);
    QTest::newRow("date in Berlin's gap")
        << QByteArray("Sun, 29 Mar 2026 02:30:00 GMT") << qint64(0);
    QTest::newRow("RFC 850") << QByteArray("Monday, 14-Dec-26 12:00:40 GMT") << qint64(40);
    QTest::newRow("RFC 850 next day")
        << QByteArray("Tuesday, 15-Dec-26 12:00:00 GMT") << qint64(86400);
    QTest::newRow("RFC 850 last century")
        << QByteArray("Sunday, 06-Nov-94 08:49:37 GMT") << qint64(0);
    QTest::newRow("RFC 850 in Berlin's gap")
        << QByteArray("Sunday, 29-Mar-26 02:30:00 GMT") << qint64(0);
    QTest::newRow("asctime") << QByteArray("Mon Dec 14 12:00:50 2026") << qint64(50);
    QTest::newRow("asctime one-digit day")
        << QByteArray("Sat Jan  2 12:00:00 2027") << qint64(19 * 86400);
    QTest::newRow("asctime in Berlin's gap") << QByteArray("Sun Mar 29 02:30:00 2026") << qint64(0);
    QTest::newRow("huge") << QByteArray("99999999999999") << qint64(3600);
    QTest::newRow("date lower case") << QByteArray("mon, 14 dec 2026 12:00:30 gmt") << qint64(-1);
    QTest::newRow("date no zone") << QByteArray("Mon, 14 Dec 2026 12:00:30") << qint64(-1);
    QTest::newRow("date hour 24") << QByteArray("Mon, 14 Dec 2026 24:00:00 GMT") << qint64(-1);
    QTest::newRow("date 31 November") << QByteArray("Mon, 31 Nov 2026 12:00:00 GMT") << qint64(-1);
    QTest::newRow("RFC 850 four-digit year")
        << QByteArray("Monday, 14-Dec-2026 12:00:40 GMT") << qint64(-1);
    QTest::newRow("asctime one space") << QByteArray("Sat Jan 2 12:00:00 2027") << qint64(-1);
    QTest::newRow("word") << QByteArray("soon") << qint64(-1);
    QTest::newRow("negative") << QByteArray("-5") << qint64(-1);
    QTest::newRow("fraction") << QByteArray("1.5") << qint64(-1);
    QTest::newRow("empty") << QByteArray("") << qint64(-1);
}

void TestServerWait::retryAfterValue() {
    QFETCH(QByteArray, value);
    QFETCH(qint64, seconds);
    QCOMPARE(browser::RetryAfterSeconds(value, kStart).value_or(-1), seconds);
}

// The busy answer comes to the first quote request; then reads are tried one second before the
// wait ends and at its end. Catches: the header not read from a 503 (or a 429), the wait kept
// per process instead of per host or not kept at all, a request sent in the wait, a wait beyond
// an hour, a malformed value ignored instead of taken as SleepTime, a read still refused when
// the time has come, a reason line without the time.
void TestServerWait::noReadInTheWait_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("retryAfter");
    QTest::addColumn<qint64>("wait");
    QTest::newRow("429 seconds") << "busy429"
                                 << "20" << qint64(20);
    QTest::newRow("503 date") << "busy503"
                              << "Mon, 14 Dec 2026 12:01:30 GMT" << qint64(90);
    QTest::newRow("over an hour") << "busy429"
                                  << "7200" << qint64(3600);
    QTest::newRow("malformed: SleepTime") << "busy503"
                                          << "in a while" << qint64(45);
}

void TestServerWait::noReadInTheWait() {
    QFETCH(QString, fault);
    QFETCH(QString, retryAfter);
    QFETCH(qint64, wait);
    TempSettings settings;
    BrokerSimProcess sim({"--fault", fault, "--fault-count", "1", "--fault-path", kQuotePath,
                          "--retry-after", retryAfter});
    QVERIFY(sim.startFor(settings.folder(), {.sleepSeconds = 45}));

    broker::QuoteRecord record;
    QString status;
    QString problem;
    broker::FetchQuote(quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}),
                       "4755"_code, record, status, problem);
    QCOMPARE(problem, QStringLiteral("HTTP status %1").arg(fault.right(3)));
    QCOMPARE(sim.requestCount(kQuotePath), 1);

    common::SetClock(kStart.addSecs(wait - 1));
    broker::FetchQuote(quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}),
                       "6758"_code, record, status, problem);
    broker::FetchQuote(quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}),
                       "4755"_code, record, status, problem);
    QCOMPARE(sim.requestCount(kQuotePath), 1);
    QCOMPARE(tickwin::common::CodeText(record.Code), QStringLiteral("4755"));
    QCOMPARE(record.Name, QString());
    QCOMPARE(quotes::ProblemLine(problem), ReasonAt(wait));

    common::SetClock(kStart.addSecs(wait));
    broker::FetchQuote(quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}),
                       "4755"_code, record, status, problem);
    QCOMPARE(sim.requestCount(kQuotePath), 3); // the request page and its answer
    QCOMPARE(problem, QString());
    QCOMPARE(record.Name, QStringLiteral(u"楽天グループ"));
}

// Catches: the login held back by the wait the reads keep (the user asked for it, and a login
// refused would end the program).
void TestServerWait::loginGoesOutInTheWait() {
    TempSettings settings;
    BrokerSimProcess sim({"--user", kUser, "--password-file", "-", "--fault", "busy429",
                          "--fault-count", "1", "--fault-path", kQuotePath},
                         kPassword);
    QVERIFY(sim.startFor(settings.folder()));
    common::SetMessageHandler([](const QString& text, common::MessageIcon) {
        QFAIL(qPrintable(QStringLiteral("message shown: ") + text));
    });

    broker::QuoteRecord record;
    QString status;
    broker::FetchQuote(quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}),
                       "4755"_code, record, status);
    const int before = sim.requestCount(QStringLiteral("/ETGate"));
    const broker::LoginOutcome outcome = broker::LoginToBroker(
        quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}), status,
        {[] { return kUser; }, [] { return kPassword; }});
    common::SetMessageHandler({});
    QCOMPARE(outcome, broker::LoginOutcome::LoggedIn);
    QCOMPARE(status, QStringLiteral("OK"));
    QCOMPARE(sim.requestCount(QStringLiteral("/ETGate")), before + 2); // the page and its form
    broker::CloseSessionWindows();
}

QTEST_MAIN(TestServerWait)
#include "tst_server_wait.moc"
