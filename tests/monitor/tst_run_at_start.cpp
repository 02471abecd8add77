// A start with --run: the main window as designed with the stored codes and the login kept in a
// real Secret Service (gnome-keyring-daemon on a private bus), then the Run command as a click on
// Run_Start would run it, against the simulated broker over HTTPS.
#include "broker_sim_process.h"
#include "common/clock.h"
#include "common/message_box.h"
#include "common/stop_flag.h"
#include "list_buttons.h"
#include "list_rows.h"
#include "monitor/program_start.h"
#include "monitor/run_command.h"
#include "monitor/sub_form.h"
#include "named_controls.h"
#include "private_runtime.h"
#include "secret_service.h"
#include "startup/kept_login.h"
#include "temp_settings.h"
#include "top_level.h"
#include "when.h"
#include "windows/main_form.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>
#include <memory>

using namespace tickwin;
using testing::BrokerSimProcess;
using testing::ListWindow;
using testing::RowText;
using testing::When;

namespace {

const QString kPassword = QStringLiteral("run-pw-3Hs");
constexpr int kCycleMs = 90'000;

QDateTime Tokyo(const char* text) {
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate)
        .toTimeZone(QTimeZone("Asia/Tokyo"));
}

} // namespace

class TestRunAtStart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void refusedCheckLeavesTheWindowWaiting_data();
    void refusedCheckLeavesTheWindowWaiting();
    void runsWithTheKeptLogin();
    void restsUntilTheOpening();

private:
    bool startSim(const QStringList& args = {}, const QString& password = {});

    testing::SecretService m_service;
    std::unique_ptr<testing::TempSettings> m_settings;
    std::unique_ptr<BrokerSimProcess> m_sim;
    std::unique_ptr<windows::MainForm> m_main;
    QStringList m_messages;
};

void TestRunAtStart::initTestCase() {
    testing::UsePrivateRuntimeFolder();
    common::InstallMessageBoxHandler();
    QVERIFY2(m_service.startBus(), "dbus-daemon did not start (Debian package dbus)");
    QVERIFY(m_service.startKeyring(testing::SecretService::Lock::Unlocked));
}

void TestRunAtStart::init() {
    m_settings = std::make_unique<testing::TempSettings>();
    m_messages.clear();
    common::SetMessageBoxTestHook([this](QMessageBox& box) {
        m_messages << box.text();
        box.button(QMessageBox::Ok)->click();
    });
}

void TestRunAtStart::cleanup() {
    monitor::SetCycleWait({});
    common::ReleaseClock();
    m_main.reset();
    m_sim.reset();
    common::SetMessageBoxTestHook({});
    m_settings.reset();
}

bool TestRunAtStart::startSim(const QStringList& args, const QString& password) {
    m_sim = std::make_unique<BrokerSimProcess>(args, password);
    return m_sim->startFor(m_settings->folder(), {.pageTimeoutSeconds = 20});
}

void TestRunAtStart::refusedCheckLeavesTheWindowWaiting_data() {
    QTest::addColumn<QByteArray>("codes"); // the MEIGARA section's lines
    QTest::addColumn<bool>("run");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("focusBox");
    QTest::newRow("--run, box 3 three digits")
        << QByteArray("MEIGARA1=4755\r\nMEIGARA3=123\r\n") << true
        << QStringList{QStringLiteral(u"銘柄 3 のコードが4桁ではありません。確認して下さい。")}
        << 3;
    QTest::newRow("--run, no code")
        << QByteArray() << true
        << QStringList{QStringLiteral(u"銘柄コードが一つも入力されていません。確認して下さい。")}
        << 0;
    QTest::newRow("without --run, nothing runs")
        << QByteArray("MEIGARA3=123\r\n") << false << QStringList() << 0;
}

// The stored codes are checked as a click's would be: the designed message, the focus in the
// faulty box, the main window shown and enabled, no wait window; without --run no check at all.
// Catches: a Run started past a failing check; --run that skips the Run's checks; a Run without
// --run.
void TestRunAtStart::refusedCheckLeavesTheWindowWaiting() {
    QFETCH(QByteArray, codes);
    QFETCH(bool, run);
    QFETCH(QStringList, messages);
    QFETCH(int, focusBox);
    m_settings->setBytes(testing::kFirstStartFile + "[MEIGARA]\r\n" + codes);
    m_main = std::make_unique<windows::MainForm>();
    monitor::StartMainWindow(*m_main, run);
    if (run)
        QTRY_COMPARE(m_messages, messages);
    else
        QCoreApplication::processEvents(); // the zero-delay click, had there been one
    QCOMPARE(m_messages, messages);
    QVERIFY(m_main->isVisible());
    QVERIFY(m_main->isEnabled());
    QVERIFY(!ListWindow());
    QVERIFY(!testing::TopLevel(QStringLiteral("WaitForm")));
    if (focusBox > 0)
        QCOMPARE(m_main->focusWidget(), testing::CodeBox(m_main.get(), focusBox));
}

// The kept login fills the boxes and the Run logs in with it: the list window says logged in.
// Catches: --run before the boxes are filled from the keyring; a Run that ignores them.
void TestRunAtStart::runsWithTheKeptLogin() {
    QVERIFY(startSim({"--user", "alice", "--password-file", "-"}, kPassword));
    m_settings->setBytes(m_settings->bytes() + "[MEIGARA]\r\nMEIGARA1=4755\r\n");
    QCOMPARE(
        int(startup::KeepLogin(QStringLiteral("alice"), kPassword, m_settings->folder()).outcome),
        int(startup::KeyringOutcome::Done));
    m_main = std::make_unique<windows::MainForm>();
    QString name, indicator;
    bool back = false;
    When onRow([] { return !RowText("MeigaraName", 1).isEmpty(); },
               [&] {
                   name = RowText("MeigaraName", 1);
                   indicator = ListWindow()->loginLabel()->text();
                   back = true;
                   testing::ClickBack();
               });
    monitor::StartMainWindow(*m_main, true);
    QTRY_VERIFY_WITH_TIMEOUT(back && m_main->isVisible() && m_main->isEnabled(), kCycleMs);
    QCOMPARE(name, QStringLiteral(u" 4755 楽天グループ"));
    QCOMPARE(indicator, QStringLiteral(u"ログイン中"));
    QCOMPARE(m_sim->requestCount("/ETGate") - m_sim->requestCount("/ETGate/"), 2);
}

// Quiet nights on, a Run started at 7:30 on a trading day: the first row is read and one pass
// runs (two reads of the one code), then the cycle rests until 9:00 and reads again from there. The
// waits move the set clock instead of passing. Catches: a --run that reads all night; a rest that
// overshoots or ends before the opening.
void TestRunAtStart::restsUntilTheOpening() {
    QVERIFY(startSim({"--frozen"}));
    m_settings->setBytes(m_settings->bytes() +
                         "[MEIGARA]\r\nMEIGARA1=4755\r\n[MARKET]\r\nQuietOutsideHours=1\r\n");
    common::SetClock(Tokyo("2027-01-06T07:30:00+09:00"));
    const QDateTime opening = Tokyo("2027-01-06T09:00:00+09:00");
    int readsBeforeOpening = -1;
    QDateTime restEnded;
    bool stopped = false;
    monitor::SetCycleWait([&](qint32 seconds) {
        const QDateTime before = common::Now();
        common::AdvanceClock(qint64(seconds) * 1000);
        if (before < opening && common::Now() >= opening) {
            restEnded = common::Now();
            readsBeforeOpening = m_sim->requestCount("/ETGate/quote");
        } else if (common::Now() > opening && !stopped) {
            stopped = true; // the pause after the first read of the day
            testing::ClickBack();
        }
    });
    m_main = std::make_unique<windows::MainForm>();
    monitor::StartMainWindow(*m_main, true);
    QTRY_VERIFY_WITH_TIMEOUT(stopped && m_main->isVisible() && m_main->isEnabled(), kCycleMs);
    QCOMPARE(restEnded, opening);
    QCOMPARE(readsBeforeOpening, 2);
    QCOMPARE(m_sim->requestCount("/ETGate/quote"), 3);
}

QTEST_MAIN(TestRunAtStart)
#include "tst_run_at_start.moc"
