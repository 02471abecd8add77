// tickwin-cli login and the quote commands' use of a kept login, against a real Secret Service
// (gnome-keyring-daemon on a private bus), and autostart in the test's own XDG folders.
#include "autostart_files.h"
#include "broker_sim_process.h"
#include "child_process.h"
#include "password_search.h"
#include "secret_service.h"
#include "temp_settings.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace tickwin;
using testing::BrokerSimProcess;
using testing::ChildRun;
using testing::RunCli;
using testing::SecretService;
using testing::TempSettings;

namespace {

const QString kPassword = QStringLiteral("kept-pw-5Zq");

QString Err(const ChildRun& run) {
    return QString::fromUtf8(run.err);
}

// The item as secret-tool finds it by tickwin's attributes: "label, attributes, secret".
QString KeptItem(const SecretService& service) {
    const ChildRun run = service.secretTool(
        {"search", "--all", "--unlock", "server", "tickwin", "user", "broker-login"});
    QStringList kept;
    for (const QString& line : QString::fromUtf8(run.out + run.err).split(u'\n')) {
        if (line.startsWith(QLatin1String("label")) || line.startsWith(QLatin1String("attribute")))
            kept << line;
    }
    return kept.join(u';');
}

QString Secret(const SecretService& service) {
    return QString::fromUtf8(
        service.secretTool({"lookup", "server", "tickwin", "user", "broker-login"}).out);
}

} // namespace

class TestCliLogin : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rememberStatusForget();
    void refused_data();
    void refused();
    void quoteUsesTheKeptLogin_data();
    void quoteUsesTheKeptLogin();
    void autostart_data();
    void autostart();

private:
    std::unique_ptr<TempSettings> m_settings;
    std::unique_ptr<SecretService> m_service;
};

void TestCliLogin::init() {
    m_settings = std::make_unique<TempSettings>();
    m_service = std::make_unique<SecretService>();
    QVERIFY2(m_service->startBus(), "dbus-daemon did not start (Debian package dbus)");
}

void TestCliLogin::cleanup() {
    m_service.reset();
    m_settings.reset();
}

// The login goes into one item with tickwin's attributes, and nowhere else: not the settings
// file, which only marks it kept, not the command's output. Catches: the password written to the
// settings file beside the mark; the item under another service or key; status printing the
// password; forget leaving the item or the mark.
void TestCliLogin::rememberStatusForget() {
    QVERIFY(m_service->startKeyring(SecretService::Lock::Unlocked));
    const ChildRun remember = RunCli({"login", "remember"}, "alice\n" + kPassword.toUtf8() + "\n");
    QCOMPARE(remember.exitCode, 0);
    QCOMPARE(remember.out, QByteArray("kept the login of alice in the desktop's keyring\n"));
    QCOMPARE(KeptItem(*m_service),
             QStringLiteral("label = tickwin;attribute.user = broker-login;"
                            "attribute.server = tickwin;attribute.type = plaintext"));
    QCOMPARE(Secret(*m_service), QStringLiteral("alice\n") + kPassword);
    QCOMPARE(m_settings->bytes(), QByteArray("[USER]\r\nKeyringLogin=1\r\n"));
    QCOMPARE(testing::FilesHoldingPasswordInTestFolders(kPassword), QStringList());

    const ChildRun status = RunCli({"login", "status"});
    QCOMPARE(status.exitCode, 0);
    QCOMPARE(status.out, QByteArray("a login is kept for alice\n"));
    QVERIFY(
        !testing::HoldsPassword(status.out + status.err + remember.out + remember.err, kPassword));

    const ChildRun forget = RunCli({"login", "forget"});
    QCOMPARE(forget.exitCode, 0);
    QCOMPARE(forget.out, QByteArray("removed the kept login\n"));
    QCOMPARE(Secret(*m_service), QString());
    QCOMPARE(m_settings->bytes(), QByteArray("[USER]\r\nKeyringLogin=0\r\n"));
    QCOMPARE(RunCli({"login", "status"}).out, QByteArray("no login kept\n"));
    QCOMPARE(RunCli({"login", "forget"}).out, QByteArray("no login was kept\n"));
}

void TestCliLogin::refused_data() {
    QTest::addColumn<bool>("keyring"); // a daemon, locked; else none at all
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<bool>("keptBefore"); // remembered while the keyring was open

    const QString absent =
        QStringLiteral("The name org.freedesktop.secrets was not provided by any .service files");
    const QString locked = QStringLiteral("Cannot create an item in a locked collection");
    const QString stored = QStringLiteral("; nothing was stored");
    QTest::newRow("remember, no service")
        << false << QStringList{"login", "remember"} << absent << stored << false;
    QTest::newRow("remember, locked")
        << true << QStringList{"login", "remember"} << locked << stored << false;
    QTest::newRow("status, no service")
        << false << QStringList{"login", "status"} << absent << QString() << false;
    QTest::newRow("forget, no service") << false << QStringList{"login", "forget"} << absent
                                        << QStringLiteral("; nothing was removed") << false;
    const QString unlock = QStringLiteral("the keyring stayed locked");
    QTest::newRow("status, locked, a login kept")
        << true << QStringList{"login", "status"} << unlock << QString() << true;
    QTest::newRow("forget, locked, a login kept")
        << true << QStringList{"login", "forget"} << unlock
        << QStringLiteral("; nothing was removed") << true;
    QTest::newRow("quote, locked, a login kept")
        << true << QStringList{"quote", "4755"} << unlock
        << QStringLiteral("; --no-login reads without the kept login") << true;
}

// No Secret Service, or one that stays locked: exit 5, one line that says so, nothing stored,
// removed or read: the settings file as it was, no file holding the password, a kept login still
// kept. Catches: a fallback that keeps the login in a file; the mark written before the keyring
// answered; a locked item taken for none (forget then clearing the mark, a quote without the
// login); a refusal that exits 0.
void TestCliLogin::refused() {
    QFETCH(bool, keyring);
    QFETCH(QStringList, args);
    QFETCH(QString, reason);
    QFETCH(QString, outcome);
    QFETCH(bool, keptBefore);
    if (keptBefore) {
        QVERIFY(m_service->startKeyring(SecretService::Lock::Unlocked));
        QCOMPARE(RunCli({"login", "remember"}, "alice\n" + kPassword.toUtf8() + "\n").exitCode, 0);
        m_service->stopKeyring();
    }
    if (keyring)
        QVERIFY(m_service->startKeyring(SecretService::Lock::Locked));
    const QByteArray before = m_settings->bytes();
    const ChildRun run = RunCli(args, "alice\n" + kPassword.toUtf8() + "\n");
    QCOMPARE(run.exitCode, 5);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(Err(run), QStringLiteral("tickwin-cli: the desktop's keyring did not answer or "
                                      "stayed locked (%1)%2\n")
                           .arg(reason, outcome));
    QCOMPARE(m_settings->bytes(), before);
    QCOMPARE(testing::FilesHoldingPasswordInTestFolders(kPassword), QStringList());
    if (keptBefore) { // still there, for the keyring once it is unlocked again
        m_service->stopKeyring();
        QVERIFY(m_service->startKeyring(SecretService::Lock::Unlocked));
        QCOMPARE(Secret(*m_service), QStringLiteral("alice\n") + kPassword);
    } else if (keyring) {
        QCOMPARE(Secret(*m_service), QString());
    }
}

void TestCliLogin::quoteUsesTheKeptLogin_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("login");
    QTest::addColumn<int>("loginRequests");
    // A login is two requests to the login page (the page, then its form); a page read without
    // one carries the delayed-price notice, which the reader marks NG.
    QTest::newRow("quote: the kept login") << QStringList{"quote", "4755"} << "OK" << 2;
    QTest::newRow("quote --no-login: none")
        << QStringList{"quote", "--no-login", "4755"} << "NG" << 0;
    QTest::newRow("holdings: the kept login") << QStringList{"holdings"} << "OK" << 2;
}

// Catches: a quote command that ignores the kept login, or logs in despite --no-login.
void TestCliLogin::quoteUsesTheKeptLogin() {
    QFETCH(QStringList, args);
    QFETCH(QString, login);
    QFETCH(int, loginRequests);
    QVERIFY(m_service->startKeyring(SecretService::Lock::Unlocked));
    BrokerSimProcess sim({"--user", "alice", "--password-file", "-"}, kPassword);
    QVERIFY(sim.startFor(m_settings->folder()));
    QCOMPARE(RunCli({"config", "set", "HOLDING", "4755", "100 800"}).exitCode, 0);
    QCOMPARE(RunCli({"login", "remember"}, "alice\n" + kPassword.toUtf8() + "\n").exitCode, 0);

    const ChildRun run = RunCli(args);
    QCOMPARE(run.exitCode, 0);
    const QJsonObject first = QJsonDocument::fromJson(run.out.split('\n').value(0)).object();
    QCOMPARE(first.value("login").toString(), login);
    QCOMPARE(sim.requestCount("/ETGate") - sim.requestCount("/ETGate/"), loginRequests);
    QVERIFY(!testing::HoldsPassword(run.out + run.err, kPassword));
}

void TestCliLogin::autostart_data() {
    QTest::addColumn<QByteArray>("before"); // the entry there; empty: none
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QByteArray>("after"); // "ours": the entry tickwin writes

    const QByteArray edited = "[Desktop Entry]\nType=Application\nExec=tickwin --run --x\n";
    const QByteArray hidden =
        "[Desktop Entry]\nType=Application\nExec=tickwin --run\nHidden=true\n";
    QTest::newRow("on writes it") << QByteArray() << QStringList{"on"} << 0 << "on"
                                  << QByteArray("ours");
    QTest::newRow("on twice") << QByteArray("ours") << QStringList{"on"} << 0 << "on"
                              << QByteArray("ours");
    QTest::newRow("off removes ours")
        << QByteArray("ours") << QStringList{"off"} << 0 << "off" << QByteArray();
    QTest::newRow("status, none") << QByteArray() << QStringList{"status"} << 0 << "off"
                                  << QByteArray();
    QTest::newRow("on keeps an edited one")
        << edited << QStringList{"on"} << 6
        << "on, edited by hand (Exec=tickwin --run --x); left as it is" << edited;
    QTest::newRow("off keeps an edited one")
        << edited << QStringList{"off"} << 6
        << "on, edited by hand (Exec=tickwin --run --x); left as it is" << edited;
    QTest::newRow("on keeps a disabled one")
        << hidden << QStringList{"on"} << 6 << "off, disabled by hand; left as it is" << hidden;
    QTest::newRow("status of a disabled one")
        << hidden << QStringList{"status"} << 0 << "off, disabled by hand" << hidden;
}

// Catches: an entry of the user's overwritten or removed; on that does not write; a status that
// calls a disabled entry on.
void TestCliLogin::autostart() {
    QFETCH(QByteArray, before);
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    QFETCH(QByteArray, after);
    const QString file = testing::AutostartEntryFile();
    const QByteArray& ours = testing::kTickwinAutostartEntry;
    if (!before.isEmpty())
        QVERIFY(testing::WriteAutostartEntry(before == "ours" ? ours : before));
    const ChildRun run = RunCli(QStringList{"autostart"} + args);
    QCOMPARE(run.exitCode, exitCode);
    const QString line = file + ": " + said + "\n";
    QCOMPARE(exitCode == 0 ? QString::fromUtf8(run.out) : Err(run),
             exitCode == 0 ? line : "tickwin-cli: " + line);
    QCOMPARE(testing::AutostartEntryBytes(), after == "ours" ? ours : after);
}

QTEST_GUILESS_MAIN(TestCliLogin)
#include "tst_cli_login.moc"
