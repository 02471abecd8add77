// What must hold against a curious or hostile neighbour: the password goes to the gateway and
// nowhere else (no settings, output, command line or file), the gateway is reached over verified
// HTTPS at the configured host only, a code's text cannot change the request, and a second copy
// of the program leaves the running one and its settings alone.
#include "broker/browser_session.h"
#include "broker/gateway.h"
#include "broker/login_session.h"
#include "broker/quote_reader.h"
#include "broker/quote_walk.h"
#include "browser/document.h"
#include "browser/element.h"
#include "browser/instance.h"
#include "browser/window_registry.h"
#include "common/program_end.h"
#include "common/settings.h"
#include "common/stock_code.h"
#include "cycle_driver.h"
#include "monitor/login_indicator.h"
#include "quotes/pass_setup.h"
#include "quotes/quote_row.h"

#include "broker_sim_process.h"
#include "instance_lock.h"
#include "password_search.h"
#include "temp_settings.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <unistd.h>

using tickwin::common::operator""_code;
using namespace tickwin;
using testing::BrokerSimProcess;
using testing::CommandLineAndEnvironment;
using testing::Row;
using testing::TempSettings;
using testing::When;

namespace {

const QString kUserId = QStringLiteral("demo01");
// Characters that would end or split a form value unless encoded, so the login that succeeds
// with it also shows its form was encoded right.
const QString kPassword = QStringLiteral("Pw7&k=#/%2B+q;zZ");
constexpr int kGenerousMs = 60000;

bool HoldsPassword(const QByteArray& bytes) {
    return testing::HoldsPassword(bytes, kPassword);
}

QStringList FilesHoldingPassword(const QString& root) {
    return testing::FilesHoldingPassword(root, kPassword);
}

// Standard output and error of this process into files while it lives.
class CapturedOutput {
public:
    explicit CapturedOutput(const QString& folder) {
        std::fflush(stdout);
        std::fflush(stderr);
        for (int fd : {1, 2}) {
            m_saved[fd - 1] = ::dup(fd);
            const QByteArray path = QFile::encodeName(folder) + (fd == 1 ? "/stdout" : "/stderr");
            const int file = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(file, fd);
            ::close(file);
        }
    }
    ~CapturedOutput() {
        std::fflush(stdout);
        std::fflush(stderr);
        for (int fd : {1, 2}) {
            ::dup2(m_saved[fd - 1], fd);
            ::close(m_saved[fd - 1]);
        }
    }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

private:
    int m_saved[2] = {-1, -1};
};

// Home, temporary, cache, data and runtime folders of their own below one root, for a child's
// environment or for this process.
QProcessEnvironment PrivateFolders(const QString& root) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"HOME", "TMPDIR", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME",
                             "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = root + u'/' + QLatin1String(name);
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QLatin1String(name), folder);
    }
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// A server that speaks plain HTTP and would serve a page good enough for a login: whatever the
// program sends it is kept.
class PlainHttpServer : public QTcpServer {
public:
    PlainHttpServer() {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    received += socket->readAll();
                    QByteArray page = "<html><body>";
                    for (int i = 0; i < 400; ++i)
                        page += "<p>x</p>";
                    page += "</body></html>";
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                                  QByteArray::number(page.size()) + "\r\n\r\n" + page);
                });
            }
        });
    }
    QByteArray received;
};

} // namespace

class TestSecurity : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void passwordStaysInMemoryCli();
    void passwordStaysInMemoryGui();
    void gatewayOnlyOverVerifiedHttps_data();
    void gatewayOnlyOverVerifiedHttps();
    void plainHttpServerIsNeverSpokenTo();
    void codeTextCannotChangeTheRequest_data();
    void codeTextCannotChangeTheRequest();
    void secondCopyLeavesTheRunningOneAlone();

private:
    QTemporaryDir m_root;
};

void TestSecurity::initTestCase() {
    QVERIFY(m_root.isValid());
    // This process's own home, temporary and cache folders, scanned after the GUI run.
    testing::UsePrivateRuntimeFolder(); // outlives the lock, released at the program's exit
    const QProcessEnvironment env = PrivateFolders(m_root.filePath("self"));
    for (const QString& name : env.keys()) {
        if (env.value(name).startsWith(m_root.path()) && name != u"XDG_RUNTIME_DIR")
            qputenv(qPrintable(name), QFile::encodeName(env.value(name)));
    }
    common::InstallMessageBoxHandler();
}

// The folder the simulator fixture keeps its files in (authority, served log).
static QString SimFolder(const BrokerSimProcess& sim) {
    return QFileInfo(sim.caFile()).path();
}

// tickwin-cli logs in with the password from standard input and reads two quotes, each answer a
// little late so it is seen logged in. Neither its command line and environment nor the
// simulator's hold the password then, nor anything either prints or leaves behind.
void TestSecurity::passwordStaysInMemoryCli() {
    const QString cli = qEnvironmentVariable("TICKWIN_CLI");
    QVERIFY2(!cli.isEmpty(), "TICKWIN_CLI is not set");
    const QString root = m_root.filePath("cli");
    const QProcessEnvironment env = PrivateFolders(root);
    const QString folder = env.value("XDG_CONFIG_HOME") + QStringLiteral("/tickwin");
    BrokerSimProcess sim({"--user", kUserId, "--delay-ms", "300"}, kPassword);
    QVERIFY(sim.startFor(folder));

    QProcess process;
    process.setProcessEnvironment(env);
    process.start(cli, {"quote", "--login-id", kUserId, "4755", "6758"});
    QVERIFY(process.waitForStarted(kGenerousMs));
    process.write(kPassword.toUtf8() + '\n');
    process.closeWriteChannel();
    // Logged in: the quote request page is asked for after the login answer came.
    QTRY_VERIFY_WITH_TIMEOUT(
        sim.requestCount("/ETGate/") > 0 || process.state() == QProcess::NotRunning, kGenerousMs);
    QCOMPARE(process.state(), QProcess::Running);
    const QByteArray cliSeen = CommandLineAndEnvironment(process.processId());
    const QByteArray simSeen = CommandLineAndEnvironment(sim.processId());
    QVERIFY(process.waitForFinished(kGenerousMs));
    const QByteArray out = process.readAllStandardOutput();
    const QByteArray err = process.readAllStandardError();

    QCOMPARE(process.exitCode(), 0); // both quotes read, logged in
    QVERIFY2(out.contains("\"login\":\"OK\""), out.constData());
    QVERIFY(cliSeen.contains("quote\0--login-id")); // read while it ran
    QVERIFY(simSeen.contains("--user"));
    QVERIFY(!HoldsPassword(cliSeen));
    QVERIFY(!HoldsPassword(simSeen));
    QVERIFY(!HoldsPassword(out));
    QVERIFY(!HoldsPassword(err));
    QCOMPARE(FilesHoldingPassword(root), QStringList());
    QCOMPARE(FilesHoldingPassword(SimFolder(sim)), QStringList());
    QVERIFY(!HoldsPassword(sim.output().toUtf8()));
}

// A logged-in Run command in this process, Back included, with standard output and error caught;
// while logged in, this process's and the simulator's command line and environment are read.
void TestSecurity::passwordStaysInMemoryGui() {
    TempSettings settings;
    BrokerSimProcess sim({"--user", kUserId}, kPassword);
    QVERIFY(sim.startFor(settings.folder(), {.sleepSeconds = 0}));
    const QString captured = m_root.filePath("captured");
    QVERIFY(QDir().mkpath(captured));

    QString indicator;
    QByteArray selfSeen;
    QByteArray simSeen;
    {
        testing::CycleDriver driver;
        driver.setCodes({"4755", "", "7203"});
        driver.setLogin(kUserId, kPassword);
        When back([] { return !Row(3).name.isEmpty(); },
                  [&] {
                      indicator = testing::ListWindow()->loginLabel()->text();
                      selfSeen = CommandLineAndEnvironment(QCoreApplication::applicationPid());
                      simSeen = CommandLineAndEnvironment(sim.processId());
                      testing::ClickBack();
                  });
        CapturedOutput output(captured);
        driver.run();
    }
    QCOMPARE(indicator, monitor::kLoggedInCaption);
    QCOMPARE(FilesHoldingPassword(settings.folder()), QStringList());
    QCOMPARE(FilesHoldingPassword(captured), QStringList());
    QCOMPARE(FilesHoldingPassword(m_root.filePath("self")), QStringList());
    QCOMPARE(FilesHoldingPassword(QDir::tempPath()), QStringList());
    QCOMPARE(FilesHoldingPassword(SimFolder(sim)), QStringList());
    // Read while logged in.
    QVERIFY(selfSeen.contains("tst_security"));
    QVERIFY(simSeen.contains("--user"));
    QVERIFY(!HoldsPassword(selfSeen));
    QVERIFY(!HoldsPassword(simSeen));
}

void TestSecurity::gatewayOnlyOverVerifiedHttps_data() {
    QTest::addColumn<QString>("host"); // %1 stands for the simulator's 127.0.0.1:PORT
    QTest::addColumn<bool>("withCa");  // CaFile names the simulator's authority
    QTest::newRow("plain HTTP address") << "http://%1" << true;
    QTest::newRow("HTTPS address as host") << "https://%1" << true;
    QTest::newRow("a path after the host") << "%1/ETGate/quote?x=" << true;
    QTest::newRow("user before the host") << "x@%1" << true;
    QTest::newRow("fragment after the host") << "%1#x" << true;
    QTest::newRow("its authority not trusted") << "%1" << false;
}

// Host settings that are no plain host[:port], and a certificate the program cannot verify: no
// request reaches the gateway, the fetch reads nothing, the login takes its failure path.
void TestSecurity::gatewayOnlyOverVerifiedHttps() {
    QFETCH(QString, host);
    QFETCH(bool, withCa);
    TempSettings settings;
    BrokerSimProcess sim({"--user", kUserId}, kPassword);
    QVERIFY(sim.start());
    common::WriteSetting("BROKER", "Host", host.arg(sim.host()), settings.folder());
    if (withCa)
        common::WriteSetting("BROKER", "CaFile", sim.caFile(), settings.folder());
    common::WriteSetting("BROKER", "PageTimeout", "5", settings.folder());
    testing::MessageRecorder recorder;

    broker::QuoteRecord record{"9999"_code, "old", "old", "old", "old"};
    QString status;
    broker::FetchQuote(quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}),
                       "4755"_code, record, status);
    QCOMPARE(record, (broker::QuoteRecord{"4755"_code, {}, {}, {}, {}}));
    const broker::LoginOutcome outcome = broker::LoginToBroker(
        quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}), status,
        {[] { return kUserId; }, [] { return kPassword; }});
    QCOMPARE(outcome, broker::LoginOutcome::PageNotLoaded);
    QVERIFY(broker::ReportEndingLogin(outcome));
    QCOMPARE(recorder.messages, QStringList{broker::kLoadFailedMessage});
    QCOMPARE(sim.requestCount(), 0);
    QTRY_VERIFY(browser::OpenWindows().isEmpty());
}

// Pointed at a server that answers in plain HTTP, the program opens with a TLS handshake, which
// that server cannot finish: not one byte of a request, the password least of all, goes to it.
void TestSecurity::plainHttpServerIsNeverSpokenTo() {
    TempSettings settings;
    PlainHttpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    common::WriteSetting("BROKER", "Host", QStringLiteral("127.0.0.1:%1").arg(server.serverPort()),
                         settings.folder());
    common::WriteSetting("BROKER", "PageTimeout", "5", settings.folder());
    testing::MessageRecorder recorder;

    broker::QuoteRecord record;
    QString status;
    QElapsedTimer timer;
    timer.start();
    const broker::LoginOutcome outcome = broker::LoginToBroker(
        quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}), status,
        {[] { return kUserId; }, [] { return kPassword; }});
    QVERIFY(broker::ReportEndingLogin(outcome));
    broker::FetchQuote(quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}),
                       "4755"_code, record, status);
    qInfo("login and fetch ended after %lld ms", timer.elapsed());

    QCOMPARE(recorder.messages, QStringList{broker::kLoadFailedMessage});
    QCOMPARE(record, (broker::QuoteRecord{"4755"_code, {}, {}, {}, {}}));
    QVERIFY(!server.received.isEmpty());
    QCOMPARE(server.received.at(0), '\x16'); // a TLS handshake record
    QVERIFY(!server.received.contains("HTTP/1.1"));
    QVERIFY(!HoldsPassword(server.received));
}

void TestSecurity::codeTextCannotChangeTheRequest_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("a second key of the query") << "1&i_dom_flg=2";
    QTest::newRow("the code key again") << "4&i_stock_sec=4755";
    QTest::newRow("an equals sign") << "12=3";
    QTest::newRow("a fragment mark") << "4#55";
    QTest::newRow("a path that climbs to another page") << "/../ETGate/quote";
    QTest::newRow("percent and plus") << "%34+755";
    QTest::newRow("four bytes a code box passes") << "4&=#";
}

// The simulator serves its quote request page only for the fourteen keys each given once: the
// request page comes (its form is posted), the path stays "/ETGate/", and the code reaches the
// gateway whole, as a code it does not know.
void TestSecurity::codeTextCannotChangeTheRequest() {
    QFETCH(QString, code);
    TempSettings settings;
    BrokerSimProcess sim;
    QVERIFY(sim.startFor(settings.folder()));

    // No such text becomes a code the reader is given; the address made of it still asks for the
    // one page.
    QVERIFY(!common::StockCode::FromText(code));
    const broker::GatewayConfig config = broker::PrepareGateway(common::GetWindowsFolder());
    const QDeadlineTimer deadline(config.pageTimeout);
    const QPointer<browser::Instance> instance = browser::Instance::create(common::ProgramClock());
    QVERIFY(broker::LoadPage(*instance, broker::QuotePageAddress(config.host, code), deadline));
    QVERIFY(broker::SubmitAndWait(*instance, 1, deadline));
    const QString log = sim.output();
    QVERIFY2(log.contains("request GET /ETGate/\n"), qPrintable(log));
    QCOMPARE(sim.requestCount("/ETGate/quote"), 1);
    QCOMPARE(sim.requestCount(), 2);
    QStringList texts;
    for (const browser::Element* element : instance->document()->bodyAll())
        texts << element->innerText().value_or(QString());
    QVERIFY2(texts.join(u'|').contains(quotes::kUnknownStockMark), qPrintable(texts.join(u'|')));
    instance->quit();
}

// A second copy started while the first runs a logged-in cycle ends at once and quietly; the
// first keeps its lock, its session, its cycle and its settings file as they were.
void TestSecurity::secondCopyLeavesTheRunningOneAlone() {
    const QString program = qEnvironmentVariable("TICKWIN_BIN");
    QVERIFY2(!program.isEmpty(), "TICKWIN_BIN is not set");
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    TempSettings settings;
    BrokerSimProcess sim({"--user", kUserId}, kPassword);
    QVERIFY(sim.startFor(settings.folder(), {.sleepSeconds = 0}));

    testing::CycleDriver driver;
    driver.setCodes({"4755"});
    driver.setLogin(kUserId, kPassword);
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(env);
    QByteArray fileBefore;
    QByteArray fileAfter;
    int answersAtEnd = -1;
    qint64 holder = 0;
    QString indicator;
    When startSecond([] { return !Row(1).name.isEmpty(); },
                     [&] {
                         fileBefore = settings.bytes();
                         second.start(program, {});
                     });
    When secondEnded(
        [&] {
            return answersAtEnd < 0 && second.state() == QProcess::NotRunning &&
                   !fileBefore.isEmpty();
        },
        [&] {
            fileAfter = settings.bytes();
            holder = testing::LockHolder(runtime);
            answersAtEnd = sim.requestCount("/ETGate/quote");
        });
    When back(
        [&] { return answersAtEnd >= 0 && sim.requestCount("/ETGate/quote") > answersAtEnd + 1; },
        [&] {
            indicator = testing::ListWindow()->loginLabel()->text();
            testing::ClickBack();
        });
    driver.run();

    QVERIFY(!driver.watchdogFired);
    // What the second copy printed says why it did not end cleanly, if it did not.
    const QByteArray secondSaid = second.readAllStandardError() + second.readAllStandardOutput();
    QVERIFY2(second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0,
             qPrintable(QStringLiteral("exit status %1, code %2, error %3: %4")
                            .arg(int(second.exitStatus()))
                            .arg(second.exitCode())
                            .arg(int(second.error()))
                            .arg(QString::fromLocal8Bit(secondSaid))));
    QCOMPARE(fileAfter, fileBefore);
    QCOMPARE(holder, QCoreApplication::applicationPid());
    QCOMPARE(indicator, monitor::kLoggedInCaption); // the cycle went on, logged in
    QCOMPARE(driver.messages, QStringList{monitor::kClosingMessage});
}

QTEST_MAIN(TestSecurity)
#include "tst_security.moc"
