// tickwin-cli as a user runs it: its output, exit codes and settings access.
#include "broker_sim_process.h"
#include "monitor/quote_row.h"
#include "temp_settings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

using namespace tickwin;
using tickwin::testing::BrokerSimProcess;
using tickwin::testing::TempSettings;

namespace {

// Runs the command-line program as a child process and checks its standard output, error output,
// exit code and the bytes of the settings file. Cli gathers one run into this struct, and Lines
// turns the output of a quote command into one JSON object per line. The temporary settings must
// exist before Cli is called, because the child finds its settings through the inherited
// environment, and the quote tests also start and configure a simulator first. The exit codes
// expected here are 0 for success, 1 when a quote failed, 2 for wrong usage and 3 when the login
// ends the run.
struct Run {
    // Stays -1 when the child could not be started, which matches none of the exit codes the tests
    // expect.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The child inherits XDG_CONFIG_HOME from TempSettings, so it reads the test's settings file.
Run Cli(const QStringList& args, const QByteArray& input = {}) {
    QProcess process;
    // The arguments go as a list without a shell, so spaces and quotes inside one reach the child
    // unchanged.
    process.start(qEnvironmentVariable("TICKWIN_CLI"), args);
    if (!process.waitForStarted(10000))
        return {};
    process.write(input);
    // Closing the channel once the input is written gives the child an end of file, so a read from
    // standard input cannot wait for more.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// The output ends in a newline, so the split leaves an empty last piece, which is skipped. A line
// that is not a JSON object still counts but becomes an empty object, and the value checks then
// fail.
QList<QJsonObject> Lines(const QByteArray& out) {
    QList<QJsonObject> lines;
    for (const QByteArray& line : out.split('\n'))
        if (!line.isEmpty())
            lines << QJsonDocument::fromJson(line).object();
    return lines;
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT
private slots:
    void quotes();
    void quotesAsServed();
    void usage_data();
    void usage();
    void login();
    void loginOnMaintenance();
    void config();
    void configInit();
    void configKeys();
};

void TestCli::quotes() {
    TempSettings settings;
    BrokerSimProcess sim;
    QVERIFY(sim.start());
    sim.configure(settings.folder());

    const Run shown = Cli({"quote", "4755", "7203"});
    QCOMPARE(shown.exitCode, 0);
    const QList<QJsonObject> lines = Lines(shown.out);
    QCOMPARE(lines.size(), 2);
    // The code must be a JSON number: toInt gives 0 for a string.
    QCOMPARE(lines[0]["code"].toInt(), 4755);
    QVERIFY(lines[0]["name"].toString().startsWith(" 4755 "));
    QVERIFY(lines[0]["price"].toString().startsWith(' '));
    // Once the outer padding is trimmed, the price caption must be a single word.
    QVERIFY(!lines[0]["price"].toString().trimmed().contains(' '));
    QCOMPARE(lines[1]["code"].toInt(), 7203);
    // No login was asked for, so the line says NG although the quote itself succeeded and the exit
    // code is 0.
    QCOMPARE(lines[1]["login"].toString(), QStringLiteral("NG"));

    const Run raw = Cli({"quote", "--raw", "4755", "0001"});
    QCOMPARE(raw.exitCode, 1); // the second code has no stock
    const QList<QJsonObject> rawLines = Lines(raw.out);
    QCOMPARE(rawLines.size(), 2);
    QVERIFY(rawLines[0]["price"].toString().startsWith(QStringLiteral(u"現在値")));
    // The code that causes exit status 1 still gets its own line, holding the notice the page
    // gave.
    QVERIFY(rawLines[1]["name"].toString().contains(QStringLiteral(u"対象銘柄")));
}

// Run after run against the moving simulator, each line holds what the page served for its code
// gave: its texts with --raw, the quote list's captions without. Every fourth answer fails: that
// code's line names it beside " 取得不可" (raw: nothing) and the exit status is 1.
void TestCli::quotesAsServed() {
    TempSettings settings;
    BrokerSimProcess sim({"--seed", "11", "--fault", "status500", "--fault-path", "/ETGate/quote",
                          "--fault-every", "4"});
    QVERIFY(sim.start());
    sim.configure(settings.folder());
    // Three codes against a failure on every fourth answer move the failure along the list. The
    // four runs make answers 1-3, 4-6, 7-9 and 10-12, so the first run has no failure, then the
    // first, second and third code fail in turn.
    const QStringList codes{"4755", "6758", "9984"};

    // Counts across all runs, because the simulator keeps running and its failure period does not
    // restart with each child.
    int answers = 0;
    qsizetype served = 0;
    for (const bool raw : {false, true, false, true}) {
        const Run run = Cli((raw ? QStringList{"quote", "--raw"} : QStringList{"quote"}) + codes);
        const QList<QJsonObject> lines = Lines(run.out);
        // The list grows over the simulator's lifetime and holds only successful answers: 3 pages
        // after the first run, then 5, 7 and 9.
        const QList<testing::ServedPage> pages = sim.servedPages();
        QCOMPARE(lines.size(), codes.size());
        bool failed = false;
        for (qsizetype i = 0; i < codes.size(); ++i) {
            broker::QuoteRecord record{codes[i].toShort(), {}, {}, {}, {}};
            // Incremented before the test, so the first answer is number 1 and answers 4, 8 and 12
            // are the failing ones. A failed answer takes no entry from pages.
            if (++answers % 4 != 0) {
                QVERIFY(served < pages.size());
                const testing::ServedPage& p = pages[served++];
                QCOMPARE(p.code, codes[i]);
                record = {codes[i].toShort(), p.name, p.price, p.change, p.volume};
            } else {
                failed = true;
            }
            // The expected captions come from the quote list's own function, so this checks that
            // the program shows the same captions, not how they are cut.
            const monitor::QuoteRowCaptions shown = monitor::CutQuoteRow(record, {});
            const QStringList expected =
                raw ? QStringList{record.Name, record.Price, record.Change, record.Volume}
                    : QStringList{shown.name, shown.price, shown.change, shown.volume};
            const QJsonObject& line = lines[i];
            QCOMPARE(line["code"].toInt(), codes[i].toInt());
            QCOMPARE((QStringList{line["name"].toString(), line["price"].toString(),
                                  line["change"].toString(), line["volume"].toString()}),
                     expected);
        }
        // Every page served must have been matched to a line, so an extra request that was
        // answered would fail here.
        QCOMPARE(pages.size(), served);
        QCOMPARE(run.exitCode, failed ? 1 : 0);
    }
}

void TestCli::usage_data() {
    QTest::addColumn<QStringList>("args");
    // This test makes no temporary settings and starts no simulator, so a row added here must be
    // one that is refused for its arguments alone.
    QTest::newRow("nothing") << QStringList();
    QTest::newRow("quote without codes") << QStringList{"quote"};
    QTest::newRow("unknown option") << QStringList{"quote", "--what", "4755"};
    QTest::newRow("unknown command") << QStringList{"fly"};
    QTest::newRow("config get without key") << QStringList{"config", "get", "USER"};
}

void TestCli::usage() {
    QFETCH(QStringList, args);
    const Run run = Cli(args);
    QCOMPARE(run.exitCode, 2);
    // Standard output stays empty on wrong usage, so a program reading it never takes a usage text
    // for a quote.
    QVERIFY(run.out.isEmpty());
}

void TestCli::login() {
    TempSettings settings;
    // A password built from the current time is unlikely to occur by chance in the output or the
    // settings, which gives the searches below their meaning.
    const QString password = QStringLiteral("pw-%1").arg(QDateTime::currentMSecsSinceEpoch());
    BrokerSimProcess sim({"--user", "alice", "--password-file", "-"}, password);
    QVERIFY(sim.start());
    sim.configure(settings.folder());
    // The password goes in through standard input, ended by a newline, and so is not among the
    // arguments.
    const Run run = Cli({"quote", "--login-id", "alice", "4755"}, password.toUtf8() + "\n");
    QCOMPARE(run.exitCode, 0);
    const QList<QJsonObject> lines = Lines(run.out);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0]["login"].toString(), QStringLiteral("OK"));
    QVERIFY(!run.out.contains(password.toUtf8()) && !run.err.contains(password.toUtf8()));
    QVERIFY(!settings.bytes().contains(password.toUtf8()));
}

void TestCli::loginOnMaintenance() {
    TempSettings settings;
    BrokerSimProcess sim({"--maintenance"});
    QVERIFY(sim.start());
    sim.configure(settings.folder());
    const Run run = Cli({"quote", "--login-id", "alice", "4755"}, "pw\n");
    QCOMPARE(run.exitCode, 3);
    QVERIFY(run.out.isEmpty());
    // The message goes to the error output, with the same text that the login session reports for
    // maintenance.
    QCOMPARE(QString::fromUtf8(run.err).trimmed(),
             QStringLiteral(u"E-TRADEはメンテナンス中です。プログラムを終了します。"));
}

void TestCli::config() {
    TempSettings settings;
    QCOMPARE(Cli({"config", "path"}).out.trimmed(), settings.iniPath().toUtf8());
    // A key that is not set is reported on standard output, not as an empty line.
    QCOMPARE(Cli({"config", "get", "USER", "SleepTime"}).out, QByteArray("not found\n"));
    QCOMPARE(Cli({"config", "set", "USER", "SleepTime", "1.5"}).exitCode, 0);
    QCOMPARE(Cli({"config", "get", "user", "sleeptime"}).out, QByteArray("1.5\n"));
    // The lookup above ignored case, but the file keeps the names as they were first written, with
    // CRLF line ends.
    QCOMPARE(settings.bytes(), QByteArray("[USER]\r\nSleepTime=1.5\r\n"));
}

// config init writes what tickwin's own first start writes, and nothing once the file is there.
void TestCli::configInit() {
    TempSettings settings;
    QCOMPARE(Cli({"config", "init"}).exitCode, 0);
    QCOMPARE(settings.bytes(), tickwin::testing::kFirstStartFile);

    // One key is enough for the file to count as present: init must not add the settings it lacks.
    const QByteArray prepared = "[BROKER]\r\nHost=127.0.0.1:1\r\n";
    settings.setBytes(prepared);
    QCOMPARE(Cli({"config", "init"}).exitCode, 0);
    QCOMPARE(settings.bytes(), prepared);
}

// One line a key: section, key, default and current value, texts with outer spaces quoted.
void TestCli::configKeys() {
    TempSettings settings;
    QCOMPARE(Cli({"config", "set", "MEIGARA", "MEIGARA3", "7203"}).exitCode, 0);
    // The quotes are part of the argument and protect the leading space of the label.
    QCOMPARE(Cli({"config", "set", "BROKER", "VolumeLabel", QStringLiteral(u"\" 出来高(株)\"")})
                 .exitCode,
             0);
    const Run run = Cli({"config", "keys"});
    QCOMPARE(run.exitCode, 0);
    // Whole lines are looked up wherever they stand, so new keys or another order do not break the
    // test, but a changed default does.
    const QStringList lines = QString::fromUtf8(run.out).split(u'\n');
    QVERIFY(lines.contains(QStringLiteral("USER\tSleepTime\t120\t(not set)")));
    QVERIFY(lines.contains(QStringLiteral("USER\tBackColor\t(none)\t(not set)")));
    // An empty default prints as a pair of quotes, unlike (none) above, which stands for no
    // default at all.
    QVERIFY(lines.contains(QStringLiteral("MEIGARA\tMEIGARA3\t\"\"\t7203")));
    QVERIFY(lines.contains(QStringLiteral("MEIGARA\tMEIGARA8\t\"\"\t(not set)")));
    QVERIFY(lines.contains(QStringLiteral(u"BROKER\tVolumeLabel\t\" 出来高\"\t\" 出来高(株)\"")));
    QVERIFY(lines.contains(QStringLiteral("BROKER\tNameElement\t265\t(not set)")));
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
