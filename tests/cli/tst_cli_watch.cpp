// tickwin-cli watch and history as a script runs them, against the simulated broker: the
// cycle's order and pauses, the stop on a signal, and the history it leaves.
#include "broker_sim_process.h"
#include "child_process.h"
#include "common/settings.h"
#include "history/history_file.h"
#include "temp_settings.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace tickwin;
using testing::BrokerSimProcess;
using testing::TempSettings;

namespace {

struct Line {
    QJsonObject json;
    qint64 atMs = 0; // when the test read it
};

class Watcher {
public:
    explicit Watcher(const QStringList& args) {
        m_clock.start();
        m_process.start(qEnvironmentVariable("TICKWIN_CLI"), QStringList{"watch"} + args);
        m_process.waitForStarted(10000);
    }
    ~Watcher() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }
    // Waits (generously) until count lines have come.
    QList<Line> lines(int count, bool csv = false) {
        QElapsedTimer waited;
        waited.start();
        while (m_lines.size() < count && waited.elapsed() < 60000 &&
               m_process.state() == QProcess::Running) {
            m_process.waitForReadyRead(200);
            while (m_process.canReadLine()) {
                const QByteArray text = m_process.readLine().trimmed();
                m_raw << text;
                if (!csv)
                    m_lines << Line{QJsonDocument::fromJson(text).object(), m_clock.elapsed()};
                else
                    m_lines << Line{{}, m_clock.elapsed()};
            }
        }
        return m_lines;
    }
    QList<QByteArray> raw() const { return m_raw; }
    // Sends the signal and gives the milliseconds until the program had ended.
    qint64 stop(int signal) {
        QElapsedTimer took;
        took.start();
        ::kill(pid_t(m_process.processId()), signal);
        m_process.waitForFinished(30000);
        return took.elapsed();
    }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
    QElapsedTimer m_clock;
    QList<Line> m_lines;
    QList<QByteArray> m_raw;
};

QList<QJsonObject> History(const QStringList& args, int* exitCode) {
    const testing::ChildRun run = testing::RunCli(QStringList{"history"} + args);
    *exitCode = run.exitCode;
    QList<QJsonObject> lines;
    for (const QByteArray& line : run.out.split('\n'))
        if (!line.isEmpty())
            lines << QJsonDocument::fromJson(line).object();
    return lines;
}

} // namespace

class TestCliWatch : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void twoPassesThenSigint();
    void csvUntilSigterm();
    void letterCode();
    void killedMidRun();
    void noCoreDumps();
    void oneReadThreeCommands_data();
    void oneReadThreeCommands();
    void historyArguments_data();
    void historyArguments();

private:
    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<TempSettings> m_settings;
    std::unique_ptr<BrokerSimProcess> m_sim;
};

void TestCliWatch::init() {
    m_data = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_data->path()));
    m_settings = std::make_unique<TempSettings>();
    m_sim = std::make_unique<BrokerSimProcess>();
    QVERIFY(m_sim->startFor(m_settings->folder()));
    common::WriteSetting("USER", "HistoryOn", "1", m_settings->folder());
}

void TestCliWatch::cleanup() {
    m_sim.reset();
    m_settings.reset();
    m_data.reset();
    qunsetenv("XDG_DATA_HOME");
}

// Every code in order, a second apart, then the interval; SIGINT in a wait ends it at once.
void TestCliWatch::twoPassesThenSigint() {
    Watcher watch({"--interval", "5", "4755", "0001", "7203"});
    const QList<Line> lines = watch.lines(6);
    QCOMPARE(lines.size(), 6);
    const QStringList expectedCodes{"4755", "0001", "7203", "4755", "0001", "7203"};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(lines[i].json["code"].toString(), expectedCodes[i]);
        QVERIFY(QDateTime::fromString(lines[i].json["time"].toString(), Qt::ISODate).isValid());
    }
    QCOMPARE(lines[0].json["name"].toString(), QStringLiteral(u"楽天グループ"));
    QVERIFY(lines[1].json["name"].toString().contains(QStringLiteral(u"対象銘柄")));
    QCOMPARE(lines[0].json["login"].toString(), QStringLiteral("NG"));
    // Within a pass a second's pause between reads; between passes that and the interval. Timed
    // by the program's own clock, so a test slow to read its output cannot blur it.
    const auto at = [&](int i) {
        return QDateTime::fromString(lines[i].json["time"].toString(), Qt::ISODateWithMs);
    };
    QCOMPARE_GE(at(0).msecsTo(at(1)), 1000); // a pause after a read
    QCOMPARE_GE(at(2).msecsTo(at(3)), 6000); // the interval after the pass

    // The sixth read is followed by its one-second pause: stop in it.
    const qint64 tookMs = watch.stop(SIGINT);
    qInfo("watch ended %lld ms after SIGINT", tookMs);
    QCOMPARE(watch.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(watch.process().exitCode(), 1); // code 0001 gave no name
    QCOMPARE_LT(tookMs, 3000);               // the stop does not wait for the pause or the interval

    // The history holds the good reads, the records exactly as the command printed them.
    int exitCode = -1;
    const QList<QJsonObject> history = History({}, &exitCode);
    QCOMPARE(exitCode, 0);
    QCOMPARE(history.size(), 4);
    QCOMPARE(history,
             (QList<QJsonObject>{lines[0].json, lines[2].json, lines[3].json, lines[5].json}));
    QCOMPARE(history[0]["login"].toString(), QStringLiteral("NG"));
    QCOMPARE(History({"7203"}, &exitCode).size(), 2);
    QCOMPARE(
        History({"--date", QDate::currentDate().toString(Qt::ISODate), "4755", "0001"}, &exitCode)
            .size(),
        2);
}

void TestCliWatch::csvUntilSigterm() {
    Watcher watch({"--csv", "--interval", "0", "4755"});
    QCOMPARE(watch.lines(3, true).size(), 3);
    const qint64 tookMs = watch.stop(SIGTERM);
    qInfo("watch ended %lld ms after SIGTERM", tookMs);
    QCOMPARE(watch.process().exitCode(), 0);
    const QList<QByteArray> raw = watch.raw();
    QCOMPARE(raw[0], history::HistoryHeader().toUtf8());
    QVERIFY(raw[1].contains(QStringLiteral(u",4755,楽天グループ,").toUtf8()));
}

// A code with a letter, given in lower case, is watched and kept as the exchange writes it.
void TestCliWatch::letterCode() {
    Watcher watch({"--interval", "0", "130a"});
    const QList<Line> lines = watch.lines(1);
    QCOMPARE(lines.size(), 1);
    watch.stop(SIGTERM);
    QCOMPARE(lines[0].json["code"].toString(), QStringLiteral("130A"));
    QCOMPARE(lines[0].json["name"].toString(), QStringLiteral(u"みらい創薬"));
    int exitCode = -1;
    const QList<QJsonObject> history = History({"130a"}, &exitCode);
    QCOMPARE(exitCode, 0);
    QVERIFY(!history.isEmpty());
    QCOMPARE(history[0], lines[0].json);
}

// A writer killed without warning leaves only whole lines behind.
void TestCliWatch::killedMidRun() {
    {
        Watcher watch({"--interval", "0", "4755", "7203"});
        QCOMPARE(watch.lines(3).size(), 3);
        watch.stop(SIGKILL);
    }
    bool found = false;
    const std::vector<history::HistoryEntry> entries =
        history::ReadHistoryFile(history::HistoryFilePath(QDate::currentDate()), &found);
    QVERIFY(found);
    QCOMPARE_GE(entries.size(), 3);
    QFile file(history::HistoryFilePath(QDate::currentDate()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.endsWith('\n'));
    QCOMPARE(bytes.count('\n'), qsizetype(entries.size()) + 1); // the header and whole lines
}

// A login's password could be in a core dump: the running program may leave none, soft limit and
// hard.
void TestCliWatch::noCoreDumps() {
    Watcher watch({"--interval", "0", "4755"});
    QCOMPARE(watch.lines(1).size(), 1);
    QFile limits(QStringLiteral("/proc/%1/limits").arg(watch.process().processId()));
    QVERIFY(limits.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = limits.readAll().split('\n');
    watch.stop(SIGTERM);
    const auto core = std::find_if(lines.begin(), lines.end(), [](const QByteArray& line) {
        return line.startsWith("Max core file size");
    });
    QVERIFY(core != lines.end());
    QCOMPARE(core->simplified().split(' ').mid(4, 2), (QList<QByteArray>{"0", "0"}));
}

void TestCliWatch::oneReadThreeCommands_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("price");
    QTest::addColumn<bool>("inHistory"); // history can give this shape
    QTest::newRow("values by default, also in the history")
        << QString() << QStringLiteral(u"楽天グループ") << "809" << true;
    QTest::newRow("captions with --captions, also in the history")
        << "--captions" << QStringLiteral(u" 4755 楽天グループ") << " 809" << true;
    QTest::newRow("raw page text with --raw, not in the history")
        << "--raw" << QStringLiteral(u"楽天グループ") << QStringLiteral(u"現在値 809 (09:00)")
        << false;
}

// The same page read by quote and by watch, and watch's read given back by history: the same
// record, field for field, each with the time of its read in one form.
void TestCliWatch::oneReadThreeCommands() {
    QFETCH(QString, option);
    QFETCH(QString, name);
    QFETCH(QString, price);
    QFETCH(bool, inHistory);
    m_sim = std::make_unique<BrokerSimProcess>(QStringList{"--frozen"});
    QVERIFY(m_sim->startFor(m_settings->folder()));
    const QStringList shape = option.isEmpty() ? QStringList() : QStringList{option};
    const QRegularExpression timeForm(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d$"));

    const testing::ChildRun quote =
        testing::RunCli(QStringList{"quote"} + shape + QStringList{"4755"});
    QCOMPARE(quote.exitCode, 0);
    QJsonObject quoted = QJsonDocument::fromJson(quote.out).object();

    QJsonObject watched;
    {
        Watcher watch(shape + QStringList{"--interval", "0", "4755"});
        const QList<Line> lines = watch.lines(1);
        QVERIFY(!lines.isEmpty());
        watched = lines[0].json;
        watch.stop(SIGTERM);
    }
    for (const QJsonObject& read : {quoted, watched})
        QVERIFY2(timeForm.match(read["time"].toString()).hasMatch(),
                 qPrintable(read["time"].toString()));
    QCOMPARE(watched.keys(),
             (QStringList{"change", "changePercent", "changeValue", "code", "login", "name",
                          "price", "priceValue", "time", "volume", "volumeValue"}));
    // The numbers of the frozen read of 4755 at 809, 3 below the close, whatever the shape.
    QCOMPARE(watched["priceValue"].toString(), QStringLiteral("809"));
    QCOMPARE(watched["changeValue"].toString(), QStringLiteral("-3"));
    QCOMPARE(watched["changePercent"].toString(), QStringLiteral("-0.37"));
    QCOMPARE(watched["name"].toString(), name);
    QCOMPARE(watched["price"].toString(), price);
    QCOMPARE(watched["code"].toString(), QStringLiteral("4755"));
    // Two reads of the frozen page: all the same but the time.
    quoted.remove("time");
    QJsonObject watchedUntimed = watched;
    watchedUntimed.remove("time");
    QCOMPARE(quoted, watchedUntimed);

    int exitCode = -1;
    const QList<QJsonObject> history = History(shape, &exitCode);
    if (!inHistory) {
        QCOMPARE(exitCode, 2);
        QVERIFY(history.isEmpty());
        return;
    }
    QCOMPARE(exitCode, 0);
    QVERIFY(!history.isEmpty());
    QCOMPARE(history[0], watched);
}

void TestCliWatch::historyArguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("a day without a file") << QStringList{"--date", "2001-02-03"} << 1;
    QTest::newRow("not a date") << QStringList{"--date", "03.02.2001"} << 2;
    QTest::newRow("not a code") << QStringList{"abc"} << 2;
    QTest::newRow("unknown option") << QStringList{"--all"} << 2;
}

void TestCliWatch::historyArguments() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    int got = -1;
    QVERIFY(History(args, &got).isEmpty());
    QCOMPARE(got, exitCode);
}

QTEST_GUILESS_MAIN(TestCliWatch)
#include "tst_cli_watch.moc"
