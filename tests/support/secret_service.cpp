/*
 * Runs a private D-Bus daemon and a keyring daemon on it as child processes. startBus comes first:
 * it writes the bus configuration, publishes the address in this process's environment and opens a
 * separate named connection. Through that connection the keyring's start and stop follow who owns
 * the secrets name, so that neither relies on the process state alone. Both daemons share one
 * temporary folder, which carries the keyrings from one keyring start to the next.
 */
#include "secret_service.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

namespace tickwin::testing {
namespace {

// The limit of each single wait, not of a whole start or stop.
constexpr int kStartMs = 20000;
const QString kWatch = QStringLiteral("secret-service-watch");
const QString kSecrets = QStringLiteral("org.freedesktop.secrets");
// The test's keyring password, known to no one else; it opens a keyring that lives only as
// long as the test.
const QByteArray kKeyringPassword = "keyring-test-password";

} // namespace

// The keyring goes first, while the bus and the watching connection still exist, because
// stopKeyring waits on both.
SecretService::~SecretService() {
    stopKeyring();
    QDBusConnection::disconnectFromBus(kWatch);
    if (m_bus.state() != QProcess::NotRunning) {
        m_bus.kill();
        m_bus.waitForFinished(kStartMs);
    }
}

bool SecretService::startBus() {
    if (!m_dir.isValid())
        return false;
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    QDir(m_dir.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(m_dir.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile config(m_dir.filePath(QStringLiteral("bus.conf")));
    if (!config.open(QIODevice::WriteOnly))
        return false;
    // No service folder: asking for a name nobody owns fails at once, as on a desktop without
    // the service (the keyring's unlock prompt included).
    config.write(
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\""
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig><type>session</type><listen>unix:dir=" +
        QFile::encodeName(m_dir.path()) +
        "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
        "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
        "<allow own=\"*\"/></policy></busconfig>\n");
    config.close();
    // With --nofork the daemon stays this QProcess's own child, so its state and kill() apply to
    // it; --print-address sends the address to the output read below.
    m_bus.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--config-file=") + config.fileName(),
                 QStringLiteral("--print-address"), QStringLiteral("--nofork")});
    if (!m_bus.waitForStarted(kStartMs))
        return false;
    QDeadlineTimer deadline(kStartMs);
    // Waits for a complete line, since the address may arrive in pieces.
    while (!m_bus.canReadLine() && !deadline.hasExpired())
        m_bus.waitForReadyRead(100);
    m_address = QString::fromUtf8(m_bus.readLine().trimmed());
    if (m_address.isEmpty())
        return false;
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
    return QDBusConnection::connectToBus(m_address, kWatch).isConnected();
}

// False also when the connection is missing or the query fails.
bool SecretService::secretsOwned() const {
    QDBusConnectionInterface* bus = QDBusConnection(kWatch).interface();
    return bus && bus->isServiceRegistered(kSecrets).value();
}

bool SecretService::runKeyring(bool unlock) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("HOME"), m_dir.path());
    m_keyring.setProcessEnvironment(env);
    // Watching begins before the daemon starts, so a quick registration cannot be missed.
    QDBusServiceWatcher watcher(kSecrets, QDBusConnection(kWatch),
                                QDBusServiceWatcher::WatchForRegistration);
    QSignalSpy registered(&watcher, &QDBusServiceWatcher::serviceRegistered);
    QStringList args{QStringLiteral("--foreground"), QStringLiteral("--components=secrets")};
    if (unlock)
        args << QStringLiteral("--unlock");
    m_keyring.start(QStringLiteral("gnome-keyring-daemon"), args);
    if (!m_keyring.waitForStarted(kStartMs))
        return false;
    // --unlock reads the password from standard input up to its end.
    if (unlock)
        m_keyring.write(kKeyringPassword);
    // Pending bytes are written before the channel closes, and the close ends the password.
    // Without unlock the daemon gets an empty input.
    m_keyring.closeWriteChannel();
    // wait() counts new signals alone, so one already recorded has to be checked first.
    return !registered.isEmpty() || registered.wait(kStartMs);
}

// Locked takes two runs: the first creates the keyring with the password, the second finds it in
// the same data folder but is given none.
bool SecretService::startKeyring(Lock lock) {
    if (lock == Lock::Unlocked)
        return runKeyring(true);
    // The login keyring is made, with the test password, by an unlocked start.
    if (!runKeyring(true))
        return false;
    stopKeyring();
    return runKeyring(false);
}

void SecretService::stopKeyring() {
    if (m_keyring.state() == QProcess::NotRunning)
        return;
    QDBusServiceWatcher watcher(kSecrets, QDBusConnection(kWatch),
                                QDBusServiceWatcher::WatchForUnregistration);
    QSignalSpy unregistered(&watcher, &QDBusServiceWatcher::serviceUnregistered);
    m_keyring.terminate();
    if (!m_keyring.waitForFinished(kStartMs)) {
        m_keyring.kill();
        m_keyring.waitForFinished(kStartMs);
    }
    // The process can be gone before the bus signal is delivered here. Asking the bus avoids a
    // full timeout when the name is already free, and waiting otherwise keeps the next start from
    // meeting the old owner.
    if (unregistered.isEmpty() && secretsOwned())
        unregistered.wait(kStartMs);
}

// Needs startBus first, as the tool finds the bus through the inherited environment.
ChildRun SecretService::secretTool(const QStringList& args) const {
    return RunChild(QStringLiteral("secret-tool"), args);
}

} // namespace tickwin::testing
