// The gateway misbehaving in every way the simulated broker can: a page later than PageTimeout,
// no answer at all, status 500, a reset or a cut in the middle of a body, garbage, a body over
// 8 MiB, a redirect to another host and certificates that must not be trusted. Each fetch ends
// within its time, the quote list keeps the last good values beside " 取得不可", the cycle goes
// on, Back still brings the main window back, and a login that meets them ends as designed.
#include "broker/login_session.h"
#include "broker/quote_reader.h"
#include "broker/quote_walk.h"
#include "browser/instance.h"
#include "browser/window_registry.h"
#include "common/settings.h"
#include "cycle_driver.h"
#include "quotes/pass_setup.h"
#include "quotes/quote_row.h"

#include "broker_sim_process.h"
#include "temp_settings.h"

#include <QElapsedTimer>
#include <QTest>
#include <memory>

using tickwin::common::operator""_code;
using namespace tickwin;
using testing::BrokerSimProcess;
using testing::ClickBack;
using testing::CycleDriver;
using testing::kUntimedPageTimeoutSeconds;
using testing::MessageRecorder;
using testing::Row;
using testing::RowCaptions;
using testing::TempSettings;
using testing::When;

namespace {

// The PageTimeout of the rows about time: their fault must end the fetch by it.
constexpr int kPageTimeoutSeconds = 2;
// Every other row's is testing::kUntimedPageTimeoutSeconds.

// The faults that only a timeout ends.
int PageTimeoutFor(const QString& kind) {
    return kind == QLatin1String("hang") || kind == QLatin1String("delay")
               ? kPageTimeoutSeconds
               : kUntimedPageTimeoutSeconds;
}

// The goal is PageTimeout plus a second; a loaded two-core machine gets three more.
qint64 FetchBoundMs(int pageTimeoutSeconds) {
    return (pageTimeoutSeconds + 1 + 3) * 1000;
}

const QString kAnswerPath = QStringLiteral("/ETGate/quote");
const QString kUserId = QStringLiteral("demo01");
const QString kPassword = QStringLiteral("s3cret-pass");
const QString kGoodRow1 = QStringLiteral(u" 4755 楽天グループ");
const QString kGoodRow2 = QStringLiteral(u" 6758 ソニーグループ");

// Faults the simulator applies to chosen requests; the rest of its answers stay good.
const QStringList kRequestFaults = {"hang",    "status500",  "reset", "truncate",
                                    "garbage", "no-element", "huge",  "redirect-other-host"};

// Faults of the whole server: every answer is late, or no certificate of it may be trusted.
const QStringList kServerFaults = {"delay", "expired-cert", "untrusted-cert", "wrong-name-cert"};

QStringList ServerFaultArgs(const QString& kind) {
    if (kind == QLatin1String("delay"))
        return {"--delay-ms", QString::number((kPageTimeoutSeconds + 2) * 1000)};
    return {"--fault", kind};
}

int OpenBrowserWindows() {
    int open = 0;
    for (const auto& window : browser::OpenWindows())
        open += window ? 1 : 0;
    return open;
}

QString Measured(qint64 ms) {
    return QStringLiteral("%1 ms").arg(ms);
}

// The two rows as they stood when Back was clicked, and how long after the message was answered
// the Run command returned with the main window back.
struct AtBack {
    RowCaptions row1;
    RowCaptions row2;
    qint64 backMs = -1;
};

AtBack RunUntilBack(CycleDriver& driver, std::function<bool()> condition) {
    AtBack atBack;
    When back(std::move(condition), [&] {
        atBack.row1 = Row(1);
        atBack.row2 = Row(2);
        ClickBack();
    });
    QElapsedTimer sinceOk;
    driver.onMessage = [&] { sinceOk.start(); };
    driver.run();
    atBack.backMs = sinceOk.isValid() ? sinceOk.elapsed() : -1;
    qInfo("main window back %s after the message", qPrintable(Measured(atBack.backMs)));
    return atBack;
}

// Back came, in time, with its one message; the main window is back and no browser is open.
void VerifyWoundDown(CycleDriver& driver, const AtBack& atBack, int pageTimeoutSeconds) {
    QVERIFY(!driver.watchdogFired);
    QCOMPARE(driver.messages, QStringList{monitor::kClosingMessage});
    QCOMPARE(driver.programEnds, 0);
    QVERIFY(driver.main().isVisible() && driver.main().isEnabled());
    QCOMPARE_LT(atBack.backMs, FetchBoundMs(pageTimeoutSeconds));
    QTRY_COMPARE(OpenBrowserWindows(), 0);
}

} // namespace

class TestNetworkFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fetchEndsInTime_data();
    void fetchEndsInTime();
    void loginMeetsFault_data();
    void loginMeetsFault();
    void cycleUnderRequestFault_data();
    void cycleUnderRequestFault();
    void cycleUnderServerFault_data();
    void cycleUnderServerFault();

private:
    std::unique_ptr<TempSettings> m_settings;
};

void TestNetworkFaults::initTestCase() {
    testing::UsePrivateRuntimeFolder();
    common::InstallMessageBoxHandler();
}

void TestNetworkFaults::init() {
    m_settings = std::make_unique<TempSettings>();
    common::SetStopRequested(0);
}

void TestNetworkFaults::cleanup() {
    for (const auto& window : browser::OpenWindows()) {
        if (window)
            window->quit();
    }
    QTRY_COMPARE(OpenBrowserWindows(), 0);
    m_settings.reset();
}

void TestNetworkFaults::fetchEndsInTime_data() {
    QTest::addColumn<QStringList>("simArgs");
    QTest::addColumn<int>("pageTimeout");
    QTest::addColumn<bool>("recovers");

    for (const QString& kind : kRequestFaults) {
        QTest::addRow("%s, quote page", qPrintable(kind))
            << QStringList{"--fault", kind, "--fault-count", "1"} << PageTimeoutFor(kind) << true;
        QTest::addRow("%s, answer page", qPrintable(kind))
            << QStringList{"--fault", kind, "--fault-path", kAnswerPath, "--fault-count", "1"}
            << PageTimeoutFor(kind) << true;
    }
    for (const QString& kind : kServerFaults)
        QTest::addRow("%s", qPrintable(kind))
            << ServerFaultArgs(kind) << PageTimeoutFor(kind) << false;
    // Each page a little sooner than PageTimeout, the two together later: PageTimeout is the
    // fetch's, not each page's.
    QTest::addRow("each page just in time")
        << QStringList{"--delay-ms", QString::number(kPageTimeoutSeconds * 750)}
        << kPageTimeoutSeconds << false;
}

// One fetch meets the fault: it ends in time with nothing read and no browser window left; the
// next fetch from the same gateway, once it behaves, reads the quote again. Whatever the page
// read as (none, garbage, a body without elements), the record and the row name the code.
void TestNetworkFaults::fetchEndsInTime() {
    QFETCH(QStringList, simArgs);
    QFETCH(int, pageTimeout);
    QFETCH(bool, recovers);
    BrokerSimProcess sim(simArgs);
    QVERIFY(sim.startFor(m_settings->folder(), {.pageTimeoutSeconds = pageTimeout}));
    MessageRecorder recorder;

    broker::QuoteRecord record{"9999"_code, "old", "old", "old", "old"};
    QString status = QStringLiteral("OK");
    QElapsedTimer timer;
    timer.start();
    broker::FetchQuote(quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}),
                       "4755"_code, record, status);
    const qint64 elapsed = timer.elapsed();
    qInfo("fetch took %s", qPrintable(Measured(elapsed)));

    QCOMPARE_LT(elapsed, FetchBoundMs(pageTimeout));
    // Whether nothing came or garbage did, the record names its code and holds nothing else.
    QCOMPARE(record, (broker::QuoteRecord{"4755"_code, {}, {}, {}, {}}));
    QCOMPARE(status, QStringLiteral("OK")); // no page, no delayed-price notice
    QCOMPARE(quotes::CutQuoteRow(record, {}, broker::DesignedPageMap()).name,
             QStringLiteral(" 4755") + quotes::kUnavailable);
    QTRY_COMPARE(OpenBrowserWindows(), 0);
    QVERIFY(recorder.messages.isEmpty());

    if (recovers) {
        // The good fetch is not about time.
        sim.configure(m_settings->folder(), kUntimedPageTimeoutSeconds);
        broker::FetchQuote(
            quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}),
            "4755"_code, record, status);
        QCOMPARE(tickwin::common::CodeText(record.Code), QStringLiteral("4755"));
        QCOMPARE(record.Name, QStringLiteral(u"楽天グループ"));
        QVERIFY(!record.Price.isEmpty());
    }
}

void TestNetworkFaults::loginMeetsFault_data() {
    QTest::addColumn<QStringList>("simArgs");
    QTest::addColumn<QString>("message"); // empty: none, and the login ends "NG"
    QTest::addColumn<int>("pageTimeout");

    // The gateway page is the first request of a login, the answer to the form the second.
    for (const QString& kind : kRequestFaults) {
        // Garbage loads as a page, and one with so few elements is the maintenance notice.
        const bool loads = kind == QLatin1String("garbage") || kind == QLatin1String("no-element");
        const QString message = loads ? broker::kMaintenanceMessage : broker::kLoadFailedMessage;
        QTest::addRow("%s, gateway page", qPrintable(kind))
            << QStringList{"--fault", kind, "--fault-count", "1"} << message
            << PageTimeoutFor(kind);
        QTest::addRow("%s, login answer", qPrintable(kind))
            << QStringList{"--fault", kind, "--fault-every", "2", "--fault-count", "1"} << QString()
            << PageTimeoutFor(kind);
    }
    for (const QString& kind : kServerFaults)
        QTest::addRow("%s", qPrintable(kind))
            << ServerFaultArgs(kind) << broker::kLoadFailedMessage << PageTimeoutFor(kind);
}

// A gateway page that does not come takes the failure path: its message, then the program
// ends (the caller's part). A login answer that does not come is a failed login: "NG", and the
// cycle runs on.
void TestNetworkFaults::loginMeetsFault() {
    QFETCH(QStringList, simArgs);
    QFETCH(QString, message);
    QFETCH(int, pageTimeout);
    BrokerSimProcess sim(QStringList{"--user", kUserId} + simArgs, kPassword);
    QVERIFY(sim.startFor(m_settings->folder(), {.pageTimeoutSeconds = pageTimeout}));
    MessageRecorder recorder;

    QString status;
    QElapsedTimer timer;
    timer.start();
    const broker::LoginOutcome outcome = broker::LoginToBroker(
        quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}), status,
        {[] { return kUserId; }, [] { return kPassword; }});
    const qint64 elapsed = timer.elapsed();
    qInfo("login took %s", qPrintable(Measured(elapsed)));

    QCOMPARE_LT(elapsed, FetchBoundMs(pageTimeout));
    // What the Run command does with the outcome: the message, then the window closed.
    const bool ends = broker::ReportEndingLogin(outcome);
    if (message.isEmpty()) {
        QVERIFY(!ends);
        QVERIFY(recorder.messages.isEmpty());
        QCOMPARE(status, broker::kLoginFailed);
    } else {
        QVERIFY(ends);
        QCOMPARE(recorder.messages, QStringList{message});
    }
    QCOMPARE(recorder.programEnds, 0);
    QTRY_COMPARE(OpenBrowserWindows(), 0); // no session window stays behind
}

void TestNetworkFaults::cycleUnderRequestFault_data() {
    QTest::addColumn<QString>("kind");
    for (const QString& kind : kRequestFaults)
        QTest::addRow("%s", qPrintable(kind)) << kind;
}

// Every second answer page fails. With two codes that is code 1 each time round after the first
// pass: its row keeps the first pass's values beside " 取得不可" while row 2 goes on reading.
// Back, clicked while code 1 is being fetched again, still brings the main window back.
void TestNetworkFaults::cycleUnderRequestFault() {
    QFETCH(QString, kind);
    // The answers are held until let through, so that the first pass's row is read before the
    // next fetch of its code can replace it, however quickly a fault comes back.
    BrokerSimProcess sim({"--fault", kind, "--fault-path", kAnswerPath, "--fault-every", "2",
                          "--seed", "4", "--hold-path", kAnswerPath});
    QVERIFY(sim.startFor(m_settings->folder(),
                         {.pageTimeoutSeconds = PageTimeoutFor(kind), .sleepSeconds = 0}));

    CycleDriver driver;
    driver.setCodes({"4755", "6758"});
    sim.openGate();
    RowCaptions firstPass;
    When afterFirstPass([] { return Row(1).name == kGoodRow1; },
                        [&] {
                            firstPass = Row(1);
                            for (int answer = 2; answer <= 4; ++answer)
                                sim.openGate();
                        });
    // Answers: 1 first pass (good), 2 code 1 (fault), 3 code 2, 4 code 1 (fault) under way
    // when Back is clicked.
    const AtBack atBack = RunUntilBack(driver, [&] { return sim.requestCount(kAnswerPath) >= 4; });
    VerifyWoundDown(driver, atBack, PageTimeoutFor(kind));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(firstPass.name, kGoodRow1);
    QVERIFY(!firstPass.price.isEmpty() && !firstPass.change.isEmpty());
    const RowCaptions expected1{QStringLiteral(" 4755") + quotes::kUnavailable, firstPass.price,
                                firstPass.change, firstPass.volume};
    QCOMPARE(atBack.row1, expected1);
    QCOMPARE(atBack.row2.name, kGoodRow2);
    QVERIFY(!atBack.row2.price.isEmpty());
}

void TestNetworkFaults::cycleUnderServerFault_data() {
    QTest::addColumn<QString>("kind");
    for (const QString& kind : kServerFaults)
        QTest::addRow("%s", qPrintable(kind)) << kind;
}

// The gateway turns bad in the middle of a run (the settings point at another server from the
// next fetch on): both rows keep their last values beside " 取得不可", each code is tried in
// turn, and Back works.
void TestNetworkFaults::cycleUnderServerFault() {
    QFETCH(QString, kind);
    BrokerSimProcess good({"--seed", "6"});
    BrokerSimProcess bad(ServerFaultArgs(kind));
    QVERIFY(good.start());
    QVERIFY(bad.start());
    const QString folder = m_settings->folder();
    // The good server's pages are not about time; the bad one's may be.
    good.configure(folder, kUntimedPageTimeoutSeconds);
    common::WriteSetting("USER", "SleepTime", "0", folder);

    CycleDriver driver;
    driver.setCodes({"4755", "6758"});
    RowCaptions good1;
    RowCaptions good2;
    When turnBad([] { return Row(2).name == kGoodRow2; },
                 [&] {
                     good1 = Row(1);
                     good2 = Row(2);
                     bad.configure(folder, PageTimeoutFor(kind));
                 });
    const AtBack atBack =
        RunUntilBack(driver, [] { return Row(2).name.endsWith(quotes::kUnavailable); });
    VerifyWoundDown(driver, atBack, PageTimeoutFor(kind));
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(good1.name, kGoodRow1);
    QCOMPARE(atBack.row1, (RowCaptions{QStringLiteral(" 4755") + quotes::kUnavailable, good1.price,
                                       good1.change, good1.volume}));
    QCOMPARE(atBack.row2, (RowCaptions{QStringLiteral(" 6758") + quotes::kUnavailable, good2.price,
                                       good2.change, good2.volume}));
    if (kind == QLatin1String("delay")) // the late server saw both codes asked for
        QCOMPARE_GE(bad.requestCount(QStringLiteral("/ETGate/")), 2);
}

QTEST_MAIN(TestNetworkFaults)
#include "tst_network_faults.moc"
