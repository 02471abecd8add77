// One copy at a time: the instance lock between real processes, its takeover after a copy was
// killed, EndProgram, and the program itself started twice.

#include "common/program_end.h"
#include "instance_lock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace tickwin::common;
using tickwin::testing::LockHolder;

namespace {

// This test program started again in a role: "hold" takes the lock (or reports that it cannot)
// and keeps it until its standard input closes; "end" takes the lock and ends the program.
const char* const kRoleVariable = "TICKWIN_TEST_ROLE";
constexpr int kGenerousMs = 30000;

void RunRole(const QByteArray& role) {
    const bool another = AnotherInstanceRunning();
    std::printf("another=%d\n", another ? 1 : 0);
    std::fflush(stdout);
    if (role == "end") {
        std::atexit([] { std::printf("exit handler ran\n"); });
        EndProgram();
    } else if (!another) {
        while (std::getchar() != EOF) {
        }
    }
    std::exit(0);
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void lockBetweenProcesses();
    void endProgramReleasesTheLockAndRunsNoHandler();
    void programStartedTwice_data();
    void programStartedTwice();

private:
    // A child with this test's private runtime and config folders.
    void prepare(QProcess& process, const QString& program, const QByteArray& role = {},
                 const QStringList& args = {});
    QString lockPath() const { return tickwin::testing::InstanceLockFile(m_runtime->path()); }

    // Made by the test, not by its role children, which end through exit() and would leave
    // their own copies behind.
    std::optional<QTemporaryDir> m_runtime; // 0700, as a runtime folder must be
    std::optional<QTemporaryDir> m_config;
};

void SingleInstanceTest::initTestCase() {
    if (const QByteArray role = qgetenv(kRoleVariable); !role.isEmpty())
        RunRole(role);
    m_runtime.emplace();
    m_config.emplace();
    QVERIFY(m_runtime->isValid() && m_config->isValid());
}

void SingleInstanceTest::prepare(QProcess& process, const QString& program, const QByteArray& role,
                                 const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime->path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config->path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!role.isEmpty())
        env.insert(QString::fromLatin1(kRoleVariable), QString::fromLatin1(role));
    process.setProcessEnvironment(env);
    process.setProgram(program);
    // The test log of a role child goes nowhere, so its standard output holds only its answer.
    process.setArguments(
        role.isEmpty() ? args : QStringList{QStringLiteral("-o"), QStringLiteral("/dev/null,txt")});
}

void SingleInstanceTest::lockBetweenProcesses() {
    const QString self = QCoreApplication::applicationFilePath();
    QProcess first, second, third;
    prepare(first, self, "hold");
    first.start();
    QVERIFY(first.waitForReadyRead(kGenerousMs));
    QCOMPARE(first.readAll(), QByteArray("another=0\n"));

    prepare(second, self, "hold");
    second.start();
    QVERIFY(second.waitForFinished(kGenerousMs));
    QCOMPARE(second.readAllStandardOutput(), QByteArray("another=1\n"));
    QCOMPARE(first.state(), QProcess::Running);

    // Killed, the first copy leaves its lock file behind; the next copy takes it over.
    first.kill();
    QVERIFY(first.waitForFinished(kGenerousMs));
    QVERIFY(QFile::exists(lockPath()));
    prepare(third, self, "hold");
    third.start();
    QVERIFY(third.waitForReadyRead(kGenerousMs));
    QCOMPARE(third.readAll(), QByteArray("another=0\n"));
    QCOMPARE(LockHolder(m_runtime->path()), third.processId());

    third.closeWriteChannel();
    QVERIFY(third.waitForFinished(kGenerousMs));
}

void SingleInstanceTest::endProgramReleasesTheLockAndRunsNoHandler() {
    QProcess child;
    prepare(child, QCoreApplication::applicationFilePath(), "end");
    child.start();
    QVERIFY(child.waitForFinished(kGenerousMs));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(child.readAllStandardOutput(), QByteArray("another=0\n"));
    QVERIFY(!QFile::exists(lockPath()));
}

void SingleInstanceTest::programStartedTwice_data() {
    QTest::addColumn<QStringList>("firstArgs");
    QTest::addColumn<QStringList>("secondArgs");
    QTest::newRow("started twice") << QStringList() << QStringList();
    // A desktop that starts the autostart entry while the user's copy runs.
    QTest::newRow("then with --run") << QStringList() << QStringList{"--run"};
    // A desktop that starts the entry twice; the first copy's Run reads from a port where
    // nothing listens, so it stays in its cycle without reaching anyone's gateway.
    QTest::newRow("--run twice") << QStringList{"--run"} << QStringList{"--run"};
}

// The second copy ends at once with exit code 0, the first keeps running and keeps the lock.
// Catches: --run passing by the single-instance guard, or a second copy that takes over.
void SingleInstanceTest::programStartedTwice() {
    QFETCH(QStringList, firstArgs);
    QFETCH(QStringList, secondArgs);
    const QString program = qEnvironmentVariable("TICKWIN_BIN");
    QVERIFY2(!program.isEmpty() && QFileInfo(program).isExecutable(),
             "TICKWIN_BIN is not a built program");
    QVERIFY(QDir().mkpath(m_config->filePath("tickwin")));
    QFile ini(m_config->filePath("tickwin/tickwin.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[BROKER]\r\nHost=127.0.0.1:9\r\nPageTimeout=5\r\n");
    ini.close();
    QProcess first, second, third;
    prepare(first, program, {}, firstArgs);
    first.start();
    QVERIFY(first.waitForStarted(kGenerousMs));
    QTRY_COMPARE_WITH_TIMEOUT(LockHolder(m_runtime->path()), first.processId(), kGenerousMs);

    prepare(second, program, {}, secondArgs);
    second.start();
    QVERIFY(second.waitForFinished(kGenerousMs));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);
    QCOMPARE(LockHolder(m_runtime->path()), first.processId());

    first.kill();
    QVERIFY(first.waitForFinished(kGenerousMs));
    prepare(third, program);
    third.start();
    QVERIFY(third.waitForStarted(kGenerousMs));
    QTRY_COMPARE_WITH_TIMEOUT(LockHolder(m_runtime->path()), third.processId(), kGenerousMs);
    QCOMPARE(third.state(), QProcess::Running);
    third.kill();
    QVERIFY(third.waitForFinished(kGenerousMs));
}

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_single_instance.moc"
