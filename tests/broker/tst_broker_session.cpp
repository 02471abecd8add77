// The quote reader and the login session against the simulated broker over real HTTPS.
#include "broker/login_session.h"
#include "broker/quote_reader.h"
#include "browser/document.h"
#include "browser/instance.h"
#include "browser/window_registry.h"
#include "common/messages.h"
#include "common/program_end.h"
#include "common/settings.h"
#include "quotes/pass_setup.h"

#include "broker_sim_process.h"
#include "temp_settings.h"

#include <QElapsedTimer>
#include <QTest>

using tickwin::common::operator""_code;
using namespace tickwin;
using tickwin::testing::BrokerSimProcess;
using tickwin::testing::TempSettings;

// Drives quote fetching and broker login end to end: most tests write a temporary settings folder,
// start a simulator process, read a context from the Windows folder, then check the returned
// record, the status text and the browser windows left open. Login and quote fetching meet in the
// process-wide window list: a window parked at a fixed place and size stands for the session, and
// its presence decides between real-time and delayed quotes. Message and end-program handlers are
// also process-wide, so they are swapped in per test and taken off again. The last two tests need
// no simulator and check the page-size thresholds and the window matching alone.
Q_DECLARE_METATYPE(tickwin::broker::LoginOutcome)

namespace {

const QString kUser = QStringLiteral("tester");
const QString kPassword = QStringLiteral("s3cret-pass");

// Records messages and program ends instead of showing or ending anything.
struct Observed {
    QStringList messages;
    int ends = 0;
    Observed() {
        // The handlers are global and capture this, so they are valid only while this object lives
        // at the same address.
        common::SetMessageHandler(
            [this](const QString& text, common::MessageIcon) { messages << text; });
        common::SetEndProgramHandler([this] { ++ends; });
    }
    ~Observed() {
        // Empty handlers replace the capturing ones, so no later test calls into a destroyed
        // object.
        common::SetMessageHandler({});
        common::SetEndProgramHandler({});
    }
};

// Counts the session windows by exact geometry: left and top 32767, width and height 200. Entries
// of the window list can be null and are skipped.
int ParkedWindows() {
    int count = 0;
    for (const auto& w : browser::OpenWindows())
        count +=
            w && w->left() == 32767 && w->top() == 32767 && w->width() == 200 && w->height() == 200;
    return count;
}

// Wraps both texts as callables, the form LoginToBroker takes. Each lambda holds its own copy, so
// the arguments need not outlive the call.
broker::LoginTexts Texts(const QString& id, const QString& password) {
    return {[id] { return id; }, [password] { return password; }};
}

} // namespace

class TestBrokerSession : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void delayedQuote();
    void unknownCode();
    void untrustedCertificateGivesCodeOnly();
    void serverThatNeverAnswers();
    void loginServesRealTimeUntilClosed();
    void wrongPassword();
    void loginEndingOutcomes_data();
    void loginEndingOutcomes();
    void pageCounts_data();
    void pageCounts();
    void closeSessionWindowsMatchesExactly();
};

// Qt Test runs this after every test function and every data row, also after a failed one, so a
// leftover parked window cannot pass for a session in the next test. The wait lets the event loop
// finish the closing.
void TestBrokerSession::cleanup() {
    for (const auto& w : browser::OpenWindows())
        if (w)
            w->quit();
    QTRY_VERIFY(browser::OpenWindows().isEmpty());
}

void TestBrokerSession::delayedQuote() {
    TempSettings settings;
    BrokerSimProcess sim;
    QVERIFY(sim.startFor(settings.folder()));

    // Filled with another code and "old" texts, so a field the fetch leaves alone shows up in the
    // checks below.
    broker::QuoteRecord record{"9999"_code, "old", "old", "old", "old"};
    QString status;
    broker::FetchQuote(quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}),
                       "4755"_code, record, status);
    QCOMPARE(tickwin::common::CodeText(record.Code), QStringLiteral("4755"));
    QVERIFY(!record.Name.isEmpty());
    // This text is what unknownCode expects in the name, so its absence shows that the code was
    // found.
    QVERIFY(!record.Name.contains(QStringLiteral(u"対象銘柄")));
    QVERIFY2(record.Price.startsWith(QStringLiteral(u"現在値")), qPrintable(record.Price));
    QVERIFY2(record.Change.startsWith(QStringLiteral(u"前日比")), qPrintable(record.Change));
    QVERIFY(!record.Volume.isEmpty());
    // NG marks a quote fetched with no session window open.
    QCOMPARE(status, QStringLiteral("NG"));
    // Checked without waiting: the fetch must have closed its own window by the time it returns.
    QVERIFY(browser::OpenWindows().isEmpty());
    QCOMPARE(sim.requestCount("/ETGate/"), 2); // the quote request page and its answer
}

// An unknown code still sets Code, and the name field then carries text containing 対象銘柄 in place
// of a company name.
void TestBrokerSession::unknownCode() {
    TempSettings settings;
    BrokerSimProcess sim;
    QVERIFY(sim.startFor(settings.folder()));
    broker::QuoteRecord record;
    QString status;
    broker::FetchQuote(quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}),
                       "0001"_code, record, status);
    QCOMPARE(tickwin::common::CodeText(record.Code), QStringLiteral("0001"));
    QVERIFY2(record.Name.contains(QStringLiteral(u"対象銘柄")), qPrintable(record.Name));
}

void TestBrokerSession::untrustedCertificateGivesCodeOnly() {
    TempSettings settings;
    BrokerSimProcess sim;
    QVERIFY(sim.start());
    // Only Host is written here, after a plain start(), where the other tests let startFor()
    // prepare the folder.
    common::WriteSetting("BROKER", "Host", sim.host(), settings.folder());
    broker::QuoteRecord record{"9999"_code, "old", "old", "old", "old"};
    // Preset to OK, so the comparison below shows that a failed fetch leaves the status as it was.
    QString status = "OK";
    broker::FetchQuote(quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}),
                       "4755"_code, record, status);
    // The whole record is compared: the code is the requested one and the four old texts are
    // emptied, so stale prices cannot appear under a new code.
    QCOMPARE(record, (broker::QuoteRecord{"4755"_code, {}, {}, {}, {}}));
    QCOMPARE(status, QStringLiteral("OK"));
    // The connection fails before any page is requested, so the simulator counts nothing.
    QCOMPARE(sim.requestCount("/ETGate"), 0);
}

void TestBrokerSession::serverThatNeverAnswers() {
    TempSettings settings;
    BrokerSimProcess sim({"--fault", "hang"});
    // A page timeout of one second keeps the test short; the 10000 ms limit below leaves ample
    // room for slow machines while still catching a fetch that waits for ever.
    QVERIFY(sim.startFor(settings.folder(), {.pageTimeoutSeconds = 1}));
    broker::QuoteRecord record{"9999"_code, "old", "old", "old", "old"};
    QString status;
    QElapsedTimer timer;
    timer.start();
    broker::FetchQuote(quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}),
                       "4755"_code, record, status);
    QCOMPARE_LT(timer.elapsed(), 10000);
    QCOMPARE(record, (broker::QuoteRecord{"4755"_code, {}, {}, {}, {}}));
    // After a timeout the window may still be closing when the fetch returns, hence the wait.
    QTRY_VERIFY(browser::OpenWindows().isEmpty());
}

void TestBrokerSession::loginServesRealTimeUntilClosed() {
    TempSettings settings;
    // The password is handed over apart from the argument list, which names only "-" as the
    // password file.
    BrokerSimProcess sim({"--user", kUser, "--password-file", "-"}, kPassword);
    QVERIFY(sim.startFor(settings.folder()));
    Observed observed;

    QString status;
    QCOMPARE(broker::LoginToBroker(
                 quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}),
                 status, Texts(kUser, kPassword)),
             broker::LoginOutcome::LoggedIn);
    QCOMPARE(status, QStringLiteral("OK"));
    // Exactly one parked window must remain after the login, as the next fetch depends on it.
    QCOMPARE(ParkedWindows(), 1);

    broker::QuoteRecord record;
    broker::FetchQuote(quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}),
                       "4755"_code, record, status);
    QCOMPARE(status, QStringLiteral("OK"));
    QVERIFY(!record.Name.isEmpty());

    broker::CloseSessionWindows();
    // The window has to be gone before the next fetch, or that fetch could still find the session
    // and report OK.
    QTRY_COMPARE(ParkedWindows(), 0);
    broker::FetchQuote(quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}),
                       "4755"_code, record, status);
    QCOMPARE(status, QStringLiteral("NG"));
    QVERIFY(!record.Name.isEmpty());
    QVERIFY(observed.messages.isEmpty());
    QCOMPARE(observed.ends, 0);
    // The simulator's output must not repeat the password it was given.
    QVERIFY(!sim.output().contains(kPassword));
    // A successful login is not an ending outcome: reporting it returns false and shows no
    // message.
    QVERIFY(!broker::ReportEndingLogin(broker::LoginOutcome::LoggedIn));
    QVERIFY(observed.messages.isEmpty());
}

// A refused login sets the status to NG and leaves no parked window. Failed does not count as an
// ending outcome, so reporting it returns false, silently, and the program can go on without a
// session.
void TestBrokerSession::wrongPassword() {
    TempSettings settings;
    BrokerSimProcess sim({"--user", kUser, "--password-file", "-"}, kPassword);
    QVERIFY(sim.startFor(settings.folder()));
    Observed observed;
    QString status;
    QCOMPARE(broker::LoginToBroker(
                 quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}),
                 status, Texts(kUser, "wrong")),
             broker::LoginOutcome::Failed);
    QCOMPARE(status, QStringLiteral("NG"));
    QVERIFY(!broker::ReportEndingLogin(broker::LoginOutcome::Failed));
    QTRY_COMPARE(ParkedWindows(), 0);
    QVERIFY(observed.messages.isEmpty());
    QCOMPARE(observed.ends, 0);
}

// Each row pairs simulator arguments that make the login stop early with the outcome expected and
// the exact message that reporting it must show.
void TestBrokerSession::loginEndingOutcomes_data() {
    QTest::addColumn<QStringList>("simArgs");
    QTest::addColumn<broker::LoginOutcome>("outcome");
    QTest::addColumn<QString>("message");
    QTest::newRow("maintenance") << QStringList{"--maintenance"}
                                 << broker::LoginOutcome::Maintenance
                                 << QStringLiteral(
                                        u"E-TRADEはメンテナンス中です。プログラムを終了します。");
    QTest::newRow("gateway page does not load")
        << QStringList{"--fault", "status500"} << broker::LoginOutcome::PageNotLoaded
        << QStringLiteral(u"ページを正しく読み込むことが出来ませんでした｡再度実行してみて下さい｡");
}

// The login returns these outcomes to its caller, showing nothing, ending nothing, the status
// untouched and the window parked; reporting them shows the message, then closes the window.
// Catches: the login ending the process itself, or its window closed before the message.
void TestBrokerSession::loginEndingOutcomes() {
    QFETCH(QStringList, simArgs);
    QFETCH(broker::LoginOutcome, outcome);
    QFETCH(QString, message);
    TempSettings settings;
    BrokerSimProcess sim(simArgs);
    QVERIFY(sim.startFor(settings.folder()));
    Observed observed;
    QString status;
    QCOMPARE(broker::LoginToBroker(
                 quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}),
                 status, Texts(kUser, kPassword)),
             outcome);
    QVERIFY(observed.messages.isEmpty());
    QCOMPARE(observed.ends, 0);
    QCOMPARE(status, QString());
    QCOMPARE(ParkedWindows(), 1);

    // Starts at -1, so a handler that is never called fails the comparison with 1 and cannot be
    // mistaken for a count of 0.
    int parkedAtMessage = -1;
    // Replaces the handler set by Observed to count the windows at the very moment of the message;
    // the destructor of Observed removes this one too.
    common::SetMessageHandler([&](const QString& text, common::MessageIcon) {
        observed.messages << text;
        parkedAtMessage = ParkedWindows();
    });
    QVERIFY(broker::ReportEndingLogin(outcome));
    QCOMPARE(observed.messages, QStringList{message});
    QCOMPARE(parkedAtMessage, 1);
    QTRY_COMPARE(ParkedWindows(), 0);
    // Reporting returns true but does not call the end handler itself.
    QCOMPARE(observed.ends, 0);
}

// The rows sit on both sides of each limit: 59 is maintenance and 60 is not, 300 is not logged in
// and 301 is. From 60 to 300 both answers are false.
void TestBrokerSession::pageCounts_data() {
    QTest::addColumn<int>("elements");
    QTest::addColumn<bool>("maintenance");
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("a page of 59 elements is the maintenance page") << 59 << true << false;
    QTest::newRow("a page of 60 elements is neither maintenance nor logged in")
        << 60 << false << false;
    QTest::newRow("a page of 300 elements is not yet logged in") << 300 << false << false;
    QTest::newRow("a page of 301 elements is logged in") << 301 << false << true;
}

void TestBrokerSession::pageCounts() {
    QFETCH(int, elements);
    QFETCH(bool, maintenance);
    QFETCH(bool, loggedIn);
    // A page whose body holds exactly that many elements: a table counts table, tbody, tr, td.
    QByteArray html = "<html><head><title>t</title></head><body><table><tbody><tr><td>x</td>"
                      "</tr></tbody></table>";
    // Counting starts at 4 for the table's own elements, so 59 needs 55 spans and 301 needs 297.
    for (int i = 4; i < elements; ++i)
        html += "<span>s</span>";
    html += "</body></html>";
    const auto document = browser::Document::Parse(html, "utf-8", QUrl("https://h/"));
    const auto count = qsizetype(document->bodyAll().size());
    // Confirms the built page first, so a parser that adds or drops elements is not taken for a
    // wrong threshold.
    QCOMPARE(count, elements);
    QCOMPARE(broker::IsMaintenancePage(count), maintenance);
    QCOMPARE(broker::IsLoggedInPage(count), loggedIn);
}

void TestBrokerSession::closeSessionWindowsMatchesExactly() {
    broker::CloseSessionWindows(); // nothing open: ends normally

    browser::Instance* parked = browser::Instance::create(common::ProgramClock());
    parked->setTop(32767);
    parked->setLeft(32767);
    parked->setHeight(200);
    parked->setWidth(200);
    // Differs from the parked window by one pixel of width, 201 against 200, so a match by
    // position alone or with some tolerance would close it too.
    browser::Instance* wider = browser::Instance::create(common::ProgramClock());
    wider->setTop(32767);
    wider->setLeft(32767);
    wider->setHeight(200);
    wider->setWidth(201);
    // Becomes null if the window is destroyed, which the raw pointer would not show.
    const QPointer<browser::Instance> keep(wider);

    broker::CloseSessionWindows();
    // Waits for the parked window to go; the checks after it make sure that the one left is the
    // wider window, which cleanup() then closes.
    QTRY_COMPARE(browser::OpenWindows().size(), 1);
    QVERIFY(keep);
    QCOMPARE(browser::OpenWindows().first().data(), wider);
}

QTEST_GUILESS_MAIN(TestBrokerSession)
#include "tst_broker_session.moc"
