/*
 * Runs broker-sim as a child process and lets a test steer and question it. start() asks for port
 * 0 and learns the real port from the listening line on standard output, so host() and configure()
 * are useful only after it has succeeded. Standard output collects in m_output, which serves both
 * the port search and requestCount(). Standard input carries the password line and the gate
 * command. The certificate and the served log lie in the fixture's temporary folder, so
 * servedPages() still works after stop().
 */
#include "broker_sim_process.h"

#include "common/setting_keys.h"
#include "common/setting_writes.h"
#include "common/settings.h"
#include "common/settings_file.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

namespace tickwin::testing {

namespace {

// Generous: a loaded two-core machine may take a while to start a process and make its keys.
constexpr int kStartTimeoutMs = 15000;
// Applied twice in stop(), once after terminate and once after kill, so stopping can take about 10
// seconds at worst.
constexpr int kStopTimeoutMs = 5000;

} // namespace

BrokerSimProcess::BrokerSimProcess(QStringList extraArgs, QString password)
    : m_args(std::move(extraArgs)), m_password(std::move(password)) {
    // The simulator's diagnostics go straight to the test's own stderr.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

BrokerSimProcess::~BrokerSimProcess() {
    stop();
}

bool BrokerSimProcess::start() {
    const QString program = qEnvironmentVariable("TICKWIN_BROKER_SIM");
    if (program.isEmpty()) {
        QWARN("TICKWIN_BROKER_SIM is not set");
        return false;
    }
    if (!m_dir.isValid()) {
        QWARN("no temporary folder for the simulator's certificate authority");
        return false;
    }
    // Stdin stays open for the simulator's whole life: it leaves when this process goes away.
    QStringList args = {"--port", "0", "--ca-out", caFile(), "--seed", "1", "--exit-on-stdin-eof"};
    args << "--served-log" << servedLogFile();
    // A --password-file among the extra arguments takes precedence, so the option is not passed a
    // second time.
    if (!m_password.isEmpty() && !m_args.contains(QStringLiteral("--password-file")))
        args << "--password-file"
             << "-";
    args << m_args;

    // Without this, a second start() could match the listening line of the earlier run and report
    // its old port.
    m_output.clear();
    m_port = 0;
    m_process.start(program, args);
    if (!m_process.waitForStarted(kStartTimeoutMs)) {
        QWARN(qPrintable("broker-sim did not start: " + m_process.errorString()));
        return false;
    }
    if (!m_password.isEmpty())
        m_process.write(m_password.toUtf8() + '\n');

    static const QRegularExpression listening(QStringLiteral("^listening 127\\.0\\.0\\.1:(\\d+)$"),
                                              QRegularExpression::MultilineOption);
    const QDeadlineTimer deadline(kStartTimeoutMs);
    while (!deadline.hasExpired()) {
        // Output is read before the state is checked, so the last lines of a process that has
        // already exited are still searched.
        readOutput();
        const auto match = listening.match(m_output);
        if (match.hasMatch()) {
            // toUShort() gives 0 for a number beyond 65535, and start() then returns false.
            m_port = match.captured(1).toUShort();
            return m_port != 0;
        }
        if (m_process.state() == QProcess::NotRunning)
            break;
        // The remaining time may have reached 0 since the loop condition was tested; at least 1 ms
        // is waited and the next test ends the loop.
        m_process.waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
    }
    QWARN(qPrintable("broker-sim did not come up; output: " + m_output));
    stop();
    return false;
}

// Asks the process to end and kills it only if it does not. Calling it again is harmless, as the
// destructor does after an explicit stop().
void BrokerSimProcess::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(kStopTimeoutMs)) {
        m_process.kill();
        m_process.waitForFinished(kStopTimeoutMs);
    }
    // Collects what was written up to the exit, so requestCount() and output() cover the whole
    // run.
    readOutput();
}

QString BrokerSimProcess::host() const {
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QString BrokerSimProcess::caFile() const {
    return m_dir.filePath(QStringLiteral("ca.pem"));
}

QString BrokerSimProcess::servedLogFile() const {
    return m_dir.filePath(QStringLiteral("served.jsonl"));
}

QList<ServedPage> BrokerSimProcess::servedPages() const {
    QList<ServedPage> pages;
    QFile file(servedLogFile());
    if (!file.open(QIODevice::ReadOnly))
        return pages;
    // Lines are written whole; a line still being written has no newline yet and waits.
    const QByteArray bytes = file.readAll();
    // For "a\nb" the last newline is at 1, so left(2) keeps "a\n" and drops b. With no newline at
    // all, -1 + 1 keeps nothing. The split leaves an empty last piece, which the loop skips.
    const QList<QByteArray> lines = bytes.left(bytes.lastIndexOf('\n') + 1).split('\n');
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        // A line that does not parse yields an empty object, and so a page with empty texts and
        // loggedIn false.
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        pages << ServedPage{o["code"].toString(),  o["loggedIn"].toBool(), o["name"].toString(),
                            o["price"].toString(), o["change"].toString(), o["volume"].toString()};
    }
    return pages;
}

void BrokerSimProcess::configure(const QString& folder, int pageTimeoutSeconds) const {
    common::WriteSetting(QStringLiteral("BROKER"), QStringLiteral("Host"), host(), folder);
    common::WriteSetting(QStringLiteral("BROKER"), QStringLiteral("CaFile"), caFile(), folder);
    if (pageTimeoutSeconds > 0)
        common::WriteSetting(QStringLiteral("BROKER"), QStringLiteral("PageTimeout"),
                             QString::number(pageTimeoutSeconds), folder);
}

bool BrokerSimProcess::startFor(const QString& folder, const SimSettings& settings) {
    if (!start())
        return false;
    configure(folder, settings.pageTimeoutSeconds);
    // Here 0 is a real value and gets written, unlike the page timeout, where 0 means leave it
    // alone.
    if (settings.sleepSeconds >= 0)
        common::WriteSetting(common::keys::SleepTime, QString::number(settings.sleepSeconds),
                             folder);
    return true;
}

int BrokerSimProcess::requestCount(const QString& pathPrefix) const {
    readOutput();
    int count = 0;
    for (QStringView line : QStringView(m_output).split(u'\n')) {
        // "request METHOD PATH"
        if (!line.startsWith(u"request "))
            continue;
        // The method starts at index 8, right after "request ". In "request GET /a" the next space
        // is at 11, so the path is taken from 12.
        const qsizetype space = line.indexOf(u' ', 8);
        if (space > 0 && line.mid(space + 1).startsWith(pathPrefix))
            ++count;
    }
    return count;
}

void BrokerSimProcess::openGate() {
    m_process.write("open\n");
    // QProcess buffers writes, and without a running event loop the command might not reach the
    // simulator before the test goes on.
    m_process.waitForBytesWritten(kStartTimeoutMs);
}

QString BrokerSimProcess::output() const {
    readOutput();
    return m_output;
}

void BrokerSimProcess::readOutput() const {
    // The simulator writes each line before it answers, so what the test has seen answered is
    // already in the pipe; take all of it without waiting.
    if (m_process.state() != QProcess::NotRunning)
        m_process.waitForReadyRead(0);
    // This read stands outside the state check so that output left behind by a finished process is
    // still picked up.
    m_output += QString::fromUtf8(m_process.readAllStandardOutput());
}

} // namespace tickwin::testing
