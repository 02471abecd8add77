// Alerts end to end: the quote list's rows crossing a stored limit, notified over D-Bus to a
// notification service of the test's own on a private session bus (dbus-daemon).
#include "common/app_setup.h"
#include "common/message_box.h"
#include "common/settings.h"
#include "monitor/desktop_notifier.h"
#include "monitor/sub_form.h"
#include "temp_settings.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace tickwin;
using monitor::DesktopNotifier;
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

public slots:
    uint Notify(const QString& app, uint, const QString&, const QString& summary,
                const QString& body, const QStringList&, const QVariantMap&, int) {
        shown << Shown{app, summary, body};
        return uint(shown.size());
    }
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }
};

broker::QuoteRecord Read(const QString& price) {
    return {4755, QStringLiteral(u"楽天グループ"), QStringLiteral(u"現在値 %1 (14:03)").arg(price),
            QStringLiteral(u"前日比+15 (+1.85%)"), QStringLiteral("1,234,500")};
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
    void withoutAService();

private:
    QTemporaryDir m_busDir;
    QProcess m_bus;
    std::unique_ptr<testing::TempSettings> m_settings;
    NotificationServer m_server;
};

void TestAlertNotifications::initTestCase() {
    static QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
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
}

void TestAlertNotifications::cleanup() {
    m_settings.reset();
}

// Up through the limit: one; staying above: none; back below and up again: one more. The
// text names the code, the name, the price and the limit; no window pops up.
void TestAlertNotifications::oncePerCrossing() {
    common::WriteSetting("ALERT", "4755", ">=830", m_settings->folder());
    SubForm form({"4755", {}, {}, {}, {}, {}, {}, {}});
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
    form.showQuoteRow({4755, {}, {}, {}, {}}, 1); // a failed read in between changes nothing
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

// Without a notification service the message goes to the tray; offscreen there is no tray
// either: nothing shows, and the cycle goes on.
void TestAlertNotifications::withoutAService() {
    QDBusConnection service = QDBusConnection("server");
    QVERIFY(service.unregisterService(kService));
    common::WriteSetting("ALERT", "4755", "<=790", m_settings->folder());
    SubForm form({"4755", {}, {}, {}, {}, {}, {}, {}});
    form.show();
    QSignalSpy delivered(form.notifier(), &DesktopNotifier::delivered);
    form.showQuoteRow(Read("789"), 1);
    QTRY_COMPARE(delivered.size(), 1);
    QCOMPARE(delivered[0][0].value<DesktopNotifier::Route>(), DesktopNotifier::Route::Nowhere);
    QVERIFY(m_server.shown.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(service.registerService(kService));
}

QTEST_MAIN(TestAlertNotifications)
#include "tst_alert_notifications.moc"
