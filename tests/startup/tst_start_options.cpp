// tickwin's own command line.
#include "startup/start_options.h"

#include <QTest>

using namespace tickwin::startup;

class TestStartOptions : public QObject {
    Q_OBJECT
private slots:
    void reading_data();
    void reading();
};

void TestStartOptions::reading_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("run");
    QTest::addColumn<bool>("help");
    QTest::addColumn<QString>("problem");
    // With no arguments both flags stay false and the problem stays empty, which sets a plain
    // start apart from a refused one.
    QTest::newRow("none: the designed start") << QStringList{} << false << false << "";
    QTest::newRow("--run") << QStringList{"--run"} << true << false << "";
    // Repeating the option is accepted and changes nothing.
    QTest::newRow("--run twice") << QStringList{"--run", "--run"} << true << false << "";
    QTest::newRow("-h") << QStringList{"-h"} << false << true << "";
    // The problem names the option without its dashes, and run stays false although the spelling
    // is close to --run.
    QTest::newRow("an unknown option")
        << QStringList{"--runn"} << false << false << "Unknown option 'runn'.";
    QTest::newRow("an argument") << QStringList{"4755"} << false << false
                                 << "4755: tickwin takes no such argument";
}

// Catches: --run not seen, or an unknown option taken for it.
void TestStartOptions::reading() {
    QFETCH(QStringList, args);
    QFETCH(bool, run);
    QFETCH(bool, help);
    QFETCH(QString, problem);
    // The rows leave out the program name, so it is put in front here: {"--run"} is read as
    // {"tickwin", "--run"}.
    const StartOptions options = ReadStartOptions(QStringList{"tickwin"} + args);
    QCOMPARE(options.run, run);
    QCOMPARE(options.help, help);
    QCOMPARE(options.problem, problem);
}

QTEST_GUILESS_MAIN(TestStartOptions)
#include "tst_start_options.moc"
