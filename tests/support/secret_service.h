#pragma once
// A real Secret Service of the test's own: gnome-keyring-daemon with only its secrets component,
// on a private session bus (dbus-daemon) that starts no service on demand, its keyrings and
// runtime files in a temporary folder. The bus's address is put in DBUS_SESSION_BUS_ADDRESS, so
// the test and every child it starts (tickwin-cli, secret-tool) use it and never the user's.

#include "child_process.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tickwin::testing {

class SecretService {
public:
    SecretService() = default;
    ~SecretService();
    SecretService(const SecretService&) = delete;
    SecretService& operator=(const SecretService&) = delete;

    // The bus alone: no Secret Service answers on it yet.
    bool startBus();
    enum class Lock {
        Unlocked, // the login keyring opened with the test password
        Locked,   // the login keyring there, but no password given: nothing can unlock it
    };
    // The keyring daemon on the bus; true once it owns org.freedesktop.secrets.
    bool startKeyring(Lock lock);
    // Ends the daemon; its keyrings stay for the next start.
    void stopKeyring();

    // secret-tool on the bus.
    ChildRun secretTool(const QStringList& args) const;

private:
    bool runKeyring(bool unlock);
    bool secretsOwned() const;

    QTemporaryDir m_dir;
    QProcess m_bus;
    QProcess m_keyring;
    QString m_address;
};

} // namespace tickwin::testing
