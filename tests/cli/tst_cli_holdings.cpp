// Holdings from the command line against the simulated broker: config set checks and keys the
// value, quote adds a held code's holding, holdings prints every held code and the totals.
#include "broker_sim_process.h"
#include "child_process.h"
#include "common/setting_keys.h"
#include "common/setting_reader.h"
#include "common/setting_writes.h"
#include "temp_settings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace tickwin;
using tickwin::testing::BrokerSimProcess;
using tickwin::testing::TempSettings;

namespace {

QList<QJsonObject> Lines(const QByteArray& out) {
    QList<QJsonObject> lines;
    for (const QByteArray& line : out.split('\n'))
        if (!line.isEmpty())
            lines << QJsonDocument::fromJson(line).object();
    return lines;
}

// Frozen prices: 130A at 1,526 (+6), 4755 at 809 (-3); 131A is listed nowhere.
const QStringList kFrozen{"--frozen"};

void Hold(const char* code, const char* value) {
    const testing::ChildRun run = testing::RunCli(
        {"config", "set", "HOLDING", QString::fromLatin1(code), QString::fromLatin1(value)});
    QCOMPARE(run.exitCode, 0);
}

} // namespace

class TestCliHoldings : public QObject {
    Q_OBJECT
private slots:
    void configSet_data();
    void configSet();
    void holdings();
    void holdingsCsv();
    void quoteAddsTheHolding();
    void theFormIsDescribed();
};

// Catches: the code not made canonical (130a stored beside 130A); a bad value written anyway;
// the value changed on its way to the file.
void TestCliHoldings::configSet_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stored"); // under HOLDING/130A
    QTest::addColumn<QString>("error");
    QTest::newRow("a letter code in lower case")
        << QStringList{"130a", "100 1500.50"} << 0 << "100 1500.50"
        << "";
    QTest::newRow("a cost with five places")
        << QStringList{"130A", "100 1.00001"} << 2 << "not found"
        << "tickwin-cli: config: HOLDING 130A takes SHARES COST such as \"100 2450.5\" (COST is "
           "yen with at most four decimals, such as 2450.5), not \"100 1.00001\"\n";
    QTest::newRow("no code")
        << QStringList{"13x0", "100 1"} << 2 << "not found"
        << "tickwin-cli: config: HOLDING 13x0: a code is four digits, or has a letter 2nd or 4th "
           "(130A, 1A00)\n";
}

void TestCliHoldings::configSet() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, stored);
    QFETCH(QString, error);
    TempSettings settings;
    const testing::ChildRun run = testing::RunCli(QStringList{"config", "set", "HOLDING"} + args);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(QString::fromUtf8(run.err), error);
    QCOMPARE(common::Settings(settings.folder()).stored(common::keys::Holding, "130A"), stored);
}

// Two held codes read and one that fails: each record carries its holding, the failed one's
// amounts null, and the totals leave it out and say so. Catches: a failed read valued at its
// leftover texts; the totals counting a code not read as worth nothing; the exit status of a
// code not read lost.
void TestCliHoldings::holdings() {
    TempSettings settings;
    BrokerSimProcess sim(kFrozen);
    QVERIFY(sim.startFor(settings.folder()));
    Hold("130A", "100 1500");
    Hold("4755", "-200 800.25");
    Hold("131A", "10 100");

    const testing::ChildRun run = testing::RunCli({"holdings"});
    QCOMPARE(run.exitCode, 1);
    const QList<QJsonObject> lines = Lines(run.out);
    QCOMPARE(lines.size(), 4);
    const auto holding = [&](int i) { return lines[i]["holding"].toObject(); };
    QCOMPARE(lines[0]["code"].toString(), "130A");
    QCOMPARE(lines[0]["priceValue"].toString(), "1526");
    QCOMPARE(holding(0)["shares"].toInt(), 100);
    QCOMPARE(holding(0)["cost"].toString(), "1500");
    QCOMPARE(holding(0)["value"].toString(), "152600");
    QCOMPARE(holding(0)["gain"].toString(), "2600");
    QCOMPARE(holding(0)["gainPercent"].toString(), "1.73");
    QCOMPARE(holding(0)["dayGain"].toString(), "600");
    QCOMPARE(lines[1]["code"].toString(), "4755");
    QCOMPARE(holding(1)["value"].toString(), "-161800");
    QCOMPARE(holding(1)["gain"].toString(), "-1750");
    QCOMPARE(holding(1)["gainPercent"].toString(), "-1.09");
    QCOMPARE(holding(1)["dayGain"].toString(), "600");
    QCOMPARE(lines[2]["code"].toString(), "131A");
    QVERIFY(holding(2)["value"].isNull());
    QVERIFY(holding(2)["dayGain"].isNull());
    const QJsonObject totals = lines[3]["totals"].toObject();
    QCOMPARE(totals["value"].toString(), "-9200");
    QCOMPARE(totals["gain"].toString(), "850");
    QCOMPARE(totals["dayGain"].toString(), "1200");
    QCOMPARE(totals["leftOut"].toInt(), 1);
}

// Catches: a negative amount guarded with an apostrophe or quoted as text in the CSV.
void TestCliHoldings::holdingsCsv() {
    TempSettings settings;
    BrokerSimProcess sim(kFrozen);
    QVERIFY(sim.startFor(settings.folder()));
    Hold("4755", "-200 800.25");

    const testing::ChildRun run = testing::RunCli({"holdings", "--csv"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QString::fromUtf8(run.out),
             QStringLiteral(u"code,name,shares,cost,price,value,gain,gainPercent,dayGain,leftOut\n"
                            u"4755,楽天グループ,-200,800.25,809,-161800,-1750,-1.09,600,\n"
                            u"total,,,,,-161800,-1750,,600,0\n"));
}

// Catches: a holding added to a code that has none; a malformed stored value taken for a
// holding, or left unnamed.
void TestCliHoldings::quoteAddsTheHolding() {
    TempSettings settings;
    BrokerSimProcess sim(kFrozen);
    QVERIFY(sim.startFor(settings.folder()));
    Hold("130A", "100 1500");
    common::WriteSetting(common::keys::Holding, "100", settings.folder(), "4755");

    const testing::ChildRun run = testing::RunCli({"quote", "130A", "4755", "7203"});
    QCOMPARE(run.exitCode, 0);
    const QList<QJsonObject> lines = Lines(run.out);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0]["holding"].toObject()["value"].toString(), "152600");
    QVERIFY(!lines[1].contains("holding"));
    QVERIFY(!lines[2].contains("holding"));
    QCOMPARE(QString::fromUtf8(run.err),
             "tickwin-cli: HOLDING 4755 is no holding: a holding is SHARES and COST with a space "
             "between, such as '100 2450.5'\n");
}

// config set --help and config keys tell the form of a holding. Catches: --help after set taken
// for a value (and refused as a count of arguments).
void TestCliHoldings::theFormIsDescribed() {
    TempSettings settings;
    const testing::ChildRun help = testing::RunCli({"config", "set", "--help"});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.contains("HOLDING CODE takes SHARES COST in one argument"));
    QVERIFY(help.out.contains("tickwin-cli config set HOLDING 7203 \"100 2450.5\""));
    const testing::ChildRun keys = testing::RunCli({"config", "keys"});
    QVERIFY(QString::fromUtf8(keys.out).split(u'\n').contains(
        "HOLDING\t<code>\t(none)\t(not set)\tSHARES COST: whole shares 1 to "
        "1000000000 (minus for a short position), average cost in yen above 0 "
        "and below 100000000 with at most 4 decimals, such as 100 2450.5"));
}

QTEST_GUILESS_MAIN(TestCliHoldings)
#include "tst_cli_holdings.moc"
