#pragma once
// The simulated broker run as a child process on a free loopback port for one test.

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tickwin::testing {

// A PageTimeout far beyond any handshake on a loaded machine (under a sanitizer too), for a test
// whose outcome is not a timeout: a slow handshake then never turns into one.
inline constexpr int kUntimedPageTimeoutSeconds = 120;

// What a test's settings file says besides the simulator's host and authority.
struct SimSettings {
    int pageTimeoutSeconds = 0; // BROKER PageTimeout; 0 leaves it as the file has it
    int sleepSeconds = -1;      // USER SleepTime; -1 leaves it as the file has it
};

// One answer page as the simulator served it: the texts of its name, price, change and volume
// elements (a line of its --served-log).
struct ServedPage {
    QString code;
    bool loggedIn = false;
    QString name;
    QString price;
    QString change;
    QString volume;
};

class BrokerSimProcess {
public:
    // The simulator always writes its served log into the fixture's folder. extraArgs go to
    // broker-sim as they are (--seed, --user, --maintenance, --fault ...);
    // password, when given, is fed on standard input for --password-file -.
    explicit BrokerSimProcess(QStringList extraArgs = {}, QString password = {});
    ~BrokerSimProcess();
    BrokerSimProcess(const BrokerSimProcess&) = delete;
    BrokerSimProcess& operator=(const BrokerSimProcess&) = delete;

    // Starts it and waits until it listens; false (with a QWARN) when it did not come up.
    bool start();
    void stop();

    quint16 port() const { return m_port; }
    QString host() const;   // "127.0.0.1:PORT"
    QString caFile() const; // the certificate authority it generated for this run
    qint64 processId() const { return m_process.processId(); } // 0 when not running
    QString servedLogFile() const;

    // Points the settings file in folder at this simulator (BROKER Host and CaFile, and
    // PageTimeout when pageTimeoutSeconds > 0).
    void configure(const QString& folder, int pageTimeoutSeconds = 0) const;
    // start(), then configure() and the settings given; false when it did not come up.
    [[nodiscard]] bool startFor(const QString& folder, const SimSettings& settings = {});

    // Requests served so far whose path starts with pathPrefix (from its request log).
    int requestCount(const QString& pathPrefix = QStringLiteral("/")) const;
    QString output() const;
    // The answer pages served so far, in the order they were built.
    QList<ServedPage> servedPages() const;
    // Lets the next request held by --hold-path through.
    void openGate();

private:
    void readOutput() const;

    QStringList m_args;
    QString m_password;
    QTemporaryDir m_dir;
    mutable QProcess m_process;
    mutable QString m_output;
    quint16 m_port = 0;
};

} // namespace tickwin::testing
