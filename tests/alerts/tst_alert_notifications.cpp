// Alerts end to end: the quote list's rows crossing a stored limit, notified over D-Bus to a
// notification service of the test's own on a private session bus (dbus-daemon).
#include "alerts/alert_dialog.h"
#include "alerts/desktop_notifier.h"
#include "child_process.h"
#include "common/app_setup.h"
#include "common/message_box.h"
#include "common/settings.h"
#include "monitor/sub_form.h"
#include "private_runtime.h"
#include "quotes/run_inputs.h"
#include "temp_settings.h"
#include "top_level.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using tickwin::common::operator""_code;
using namespace tickwin;
using alerts::DesktopNotifier;
using monitor::SubForm;

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");

// What a desktop's notification server offers; it records what it was asked to show.
class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Shown {
        QString app, summary, body;
    };
    QList<Shown> shown;
    QStringList capabilities{QStringLiteral("body")};
    int capabilityQuestions = 0;

public slots:
    uint Notify(const QString& app, uint, const QString&, const QString& summary,
                const QString& body, const QStringList&, const QVariantMap&, int) {
        shown << Shown{app, summary, body};
        return uint(shown.size());
    }
    QStringList GetCapabilities() {
        ++capabilityQuestions;
        return capabilities;
    }
};

broker::QuoteRecord Read(const QString& price, const QString& code = QStringLiteral("4755"),
                         const QString& name = QStringLiteral(u"楽天グループ")) {
    return {tickwin::common::StockCode::FromText(code), name,
            QStringLiteral(u"現在値 %1 (14:03)").arg(price), QStringLiteral(u"前日比+15 (+1.85%)"),
            QStringLiteral("1,234,500")};
}

// Stores an upper limit for row n's code through the row's context menu and the alert dialog.
void SetUpperInDialog(SubForm& form, int n, const QString& limit) {
    auto* label = form.findChild<QLabel*>(QStringLiteral("MeigaraZenGaku(%1)").arg(n));
    QVERIFY(label);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            label->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(label, &event);
    auto* menu = qobject_cast<QMenu*>(testing::VisibleTopLevel(QStringLiteral("RowMenu")));
    QVERIFY(menu);
    menu->actions()[0]->trigger();
    menu->close();
    auto* dialog = form.findChild<alerts::AlertDialog*>(QStringLiteral("AlertDialog"));
    QVERIFY(dialog);
    dialog->findChild<QLineEdit*>(QStringLiteral("AlertUpper"))->setText(limit);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("AlertOk")), Qt::LeftButton);
}

} // namespace

class TestAlertNotifications : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void oncePerCrossing();
    void limitSetWhileTheListRuns();
    void withoutAService();
    void keyedByTheCodeAsTyped_data();
    void keyedByTheCodeAsTyped();
    void letterCodeFiresOnce();
    void pageTextUnderBodyMarkup_data();
    void pageTextUnderBodyMarkup();

private:
    QTemporaryDir m_busDir;
    QProcess m_bus;
    std::unique_ptr<testing::TempSettings> m_settings;
    NotificationServer m_server;
};

void TestAlertNotifications::initTestCase() {
    testing::UsePrivateRuntimeFolder();
    common::InstallMessageBoxHandler();
    common::SetDesktopIdentity(); // as main() does: the sender's name is the application's

    // A bus of our own: nothing of the desktop's answers on it, and no service is started on
    // demand (the configuration names no service folder).
    QFile config(m_busDir.filePath("bus.conf"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\""
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig><type>session</type><listen>unix:dir=" +
        QFile::encodeName(m_busDir.path()) +
        "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
        "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
        "<allow own=\"*\"/></policy></busconfig>\n");
    config.close();
    m_bus.start(
        QStringLiteral("dbus-daemon"),
        {QStringLiteral("--config-file=") + config.fileName(), "--print-address", "--nofork"});
    // scripts/setup installs dbus: a bus that does not start is a fault, not a reason to skip.
    QVERIFY2(m_bus.waitForStarted(10000), "dbus-daemon did not start (Debian package dbus)");
    QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine(), 10000);
    const QByteArray address = m_bus.readLine().trimmed();
    QVERIFY(!address.isEmpty());
    // Set before the program's first use of the session bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    QDBusConnection service = QDBusConnection::connectToBus(QString::fromUtf8(address), "server");
    QVERIFY(service.isConnected());
    QVERIFY(service.registerObject("/org/freedesktop/Notifications", &m_server,
                                   QDBusConnection::ExportAllSlots));
    QVERIFY(service.registerService(kService));
}

void TestAlertNotifications::cleanupTestCase() {
    QDBusConnection::disconnectFromBus("server");
    m_bus.kill();
    m_bus.waitForFinished(10000);
}

void TestAlertNotifications::init() {
    m_settings = std::make_unique<testing::TempSettings>();
    m_server.shown.clear();
    m_server.capabilities = {QStringLiteral("body")};
    m_server.capabilityQuestions = 0;
}

void TestAlertNotifications::cleanup() {
    m_settings.reset();
}

// Up through the limit: one; staying above: none; back below and up again: one more. The
// text names the code, the name, the price and the limit; no window pops up.
void TestAlertNotifications::oncePerCrossing() {
    common::WriteSetting("ALERT", "4755", ">=830", m_settings->folder());
    SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                 tickwin::quotes::RunCodesOf({"4755", {}, {}, {}, {}, {}, {}, {}}));
    form.show();
    QSignalSpy delivered(form.notifier(), &DesktopNotifier::delivered);

    form.showQuoteRow(Read("820"), 1);
    form.showQuoteRow(Read("831"), 1);
    QTRY_COMPARE(delivered.size(), 1);
    QCOMPARE(delivered[0][0].value<DesktopNotifier::Route>(),
             DesktopNotifier::Route::Notifications);
    QCOMPARE(m_server.shown.size(), 1);
    QCOMPARE(m_server.shown[0].app, QStringLiteral("tickwin"));
    QCOMPARE(m_server.shown[0].summary, QStringLiteral(u"株価アラート"));
    QCOMPARE(m_server.shown[0].body,
             QStringLiteral(u"4755 楽天グループ 現値 831（上限 830 以上）"));

    form.showQuoteRow(Read("835"), 1);
    form.showQuoteRow({"4755"_code, {}, {}, {}, {}},
                      1); // a failed read in between changes nothing
    form.showQuoteRow(Read("1,830"), 1);
    QTest::qWait(300);
    QCOMPARE(m_server.shown.size(), 1);

    form.showQuoteRow(Read("829"), 1);
    form.showQuoteRow(Read("830"), 1);
    QTRY_COMPARE(m_server.shown.size(), 2);
    QCOMPARE(m_server.shown[1].body,
             QStringLiteral(u"4755 楽天グループ 現値 830（上限 830 以上）"));
    QTest::qWait(300);
    QCOMPARE(m_server.shown.size(), 2);
    QVERIFY(!QApplication::activeModalWidget());
}

// A limit stored while the list runs, by another program, applies from the next read on.
// Catches: the limits read once, when the list opens.
void TestAlertNotifications::limitSetWhileTheListRuns() {
    SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                 tickwin::quotes::RunCodesOf({"4755", {}, {}, {}, {}, {}, {}, {}}));
    form.show();
    form.showQuoteRow(Read("820"), 1);
    const testing::ChildRun run = testing::RunCli({"config", "set", "ALERT", "4755", ">=830"});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    form.showQuoteRow(Read("831"), 1);
    QTRY_COMPARE(m_server.shown.size(), 1);
    QCOMPARE(m_server.shown[0].body,
             QStringLiteral(u"4755 楽天グループ 現値 831（上限 830 以上）"));
}

// Without a notification service the message goes to the tray; offscreen there is no tray
// either: nothing shows, and the cycle goes on.
void TestAlertNotifications::withoutAService() {
    QDBusConnection service = QDBusConnection("server");
    QVERIFY(service.unregisterService(kService));
    common::WriteSetting("ALERT", "4755", "<=790", m_settings->folder());
    SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                 tickwin::quotes::RunCodesOf({"4755", {}, {}, {}, {}, {}, {}, {}}));
    form.show();
    QSignalSpy delivered(form.notifier(), &DesktopNotifier::delivered);
    form.showQuoteRow(Read("789"), 1);
    QTRY_COMPARE(delivered.size(), 1);
    QCOMPARE(delivered[0][0].value<DesktopNotifier::Route>(), DesktopNotifier::Route::Nowhere);
    QVERIFY(m_server.shown.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(service.registerService(kService));
}

void TestAlertNotifications::keyedByTheCodeAsTyped_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QByteArray>("stored"); // the line of the ALERT section afterwards
    QTest::newRow("set in the dialog") << "dialog" << QByteArray("0123=>=500");
    QTest::newRow("set by tickwin-cli") << "cli" << QByteArray("0123=>=500");
    QTest::newRow("stored as the number before") << "number" << QByteArray("123=>=500");
}

// A code whose text and number differ (0123, 123) and one whose do not, each with an upper
// limit, through the quote list: one notification each, naming the code as typed.
void TestAlertNotifications::keyedByTheCodeAsTyped() {
    QFETCH(QString, how);
    QFETCH(QByteArray, stored);
    const QString folder = m_settings->folder();
    common::WriteSetting("ALERT", "4755", ">=830", folder);
    if (how == QLatin1String("cli")) {
        const testing::ChildRun run = testing::RunCli({"config", "set", "ALERT", "0123", ">=500"});
        QVERIFY2(run.exitCode == 0, run.err.constData());
    } else if (how == QLatin1String("number")) {
        common::WriteSetting("ALERT", "123", ">=500", folder);
    }
    SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                 tickwin::quotes::RunCodesOf({"0123", "4755", {}, {}, {}, {}, {}, {}}));
    form.show();
    if (how == QLatin1String("dialog"))
        SetUpperInDialog(form, 1, QStringLiteral("500"));
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_settings->bytes().contains("\r\n" + stored + "\r\n"), m_settings->bytes());

    form.showQuoteRow(Read("510", QStringLiteral("0123"), QStringLiteral(u"テスト銘柄")), 1);
    form.showQuoteRow(Read("831"), 2);
    QTRY_COMPARE(m_server.shown.size(), 2);
    QCOMPARE(m_server.shown[0].body, QStringLiteral(u"0123 テスト銘柄 現値 510（上限 500 以上）"));
    QCOMPARE(m_server.shown[1].body,
             QStringLiteral(u"4755 楽天グループ 現値 831（上限 830 以上）"));
}

// A code with a letter, pasted into its box in lower case, finds the limit stored for it by
// tickwin-cli, and fires once while its price stays beyond.
void TestAlertNotifications::letterCodeFiresOnce() {
    const testing::ChildRun run = testing::RunCli({"config", "set", "ALERT", "130a", ">=1500"});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                 tickwin::quotes::RunCodesOf({"130a", {}, {}, {}, {}, {}, {}, {}}));
    form.show();
    const QString name = QStringLiteral(u"みらい創薬");
    form.showQuoteRow(Read("1,490", QStringLiteral("130A"), name), 1);
    form.showQuoteRow(Read("1,510", QStringLiteral("130A"), name), 1);
    form.showQuoteRow(Read("1,520", QStringLiteral("130A"), name), 1);
    QTRY_COMPARE(m_server.shown.size(), 1);
    QCOMPARE(m_server.shown[0].body,
             QStringLiteral(u"130A みらい創薬 現値 1,510（上限 1500 以上）"));
}

void TestAlertNotifications::pageTextUnderBodyMarkup_data() {
    QTest::addColumn<QStringList>("capabilities");
    QTest::addColumn<QString>("name"); // as the server receives it
    QTest::newRow("body-markup") << QStringList{"body", "body-markup"}
                                 << QStringLiteral("&lt;b&gt;A&lt;/b&gt;&amp;lt;B&amp;gt;");
    QTest::newRow("plain body") << QStringList{"body", "actions"}
                                << QStringLiteral("<b>A</b>&lt;B&gt;");
}

// A page's name that looks like markup reaches the user as written: escaped for a server that
// reads the body as markup, as it stands for one that does not. The server is asked once.
void TestAlertNotifications::pageTextUnderBodyMarkup() {
    QFETCH(QStringList, capabilities);
    QFETCH(QString, name);
    m_server.capabilities = capabilities;
    common::WriteSetting("ALERT", "4755", ">=830", m_settings->folder());
    SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                 tickwin::quotes::RunCodesOf({"4755", {}, {}, {}, {}, {}, {}, {}}));
    form.show();
    const QString page = QStringLiteral("<b>A</b>&lt;B&gt;");
    form.showQuoteRow(Read("831", QStringLiteral("4755"), page), 1);
    QTRY_COMPARE(m_server.shown.size(), 1);
    // After the answer: the one already given counts.
    form.showQuoteRow(Read("829", QStringLiteral("4755"), page), 1);
    form.showQuoteRow(Read("832", QStringLiteral("4755"), page), 1);
    QTRY_COMPARE(m_server.shown.size(), 2);
    QCOMPARE(m_server.shown[0].summary, QStringLiteral(u"株価アラート"));
    QCOMPARE(m_server.shown[0].body,
             QStringLiteral(u"4755 %1 現値 831（上限 830 以上）").arg(name));
    QCOMPARE(m_server.shown[1].body,
             QStringLiteral(u"4755 %1 現値 832（上限 830 以上）").arg(name));
    QCOMPARE(m_server.capabilityQuestions, 1);
}

QTEST_MAIN(TestAlertNotifications)
#include "tst_alert_notifications.moc"
