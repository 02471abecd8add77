// tickwin-cli market and the MARKET settings from the command line: the state at a time as JSON,
// the closed days of a range, a bad date refused naming it, a malformed MARKET value refused by
// config set and, once in the file anyway, read as absent with a note.
#include "child_process.h"
#include "temp_settings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace tickwin;
using testing::TempSettings;

namespace {

QString Out(const testing::ChildRun& run) {
    return QString::fromUtf8(run.out);
}

} // namespace

class TestCliMarket : public QObject {
    Q_OBJECT
private slots:
    void stateAt_data();
    void stateAt();
    void closedDays();
    void refused_data();
    void refused();
    void malformedSettingReadAsAbsent();
};

// Catches: --at read in the machine's zone, the session's close left at 15:30 before 5 November
// 2024, the next trading day's session not given on a closed day, closedReason missing.
void TestCliMarket::stateAt_data() {
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("json");
    QTest::newRow("morning")
        << "2026-12-14T10:00"
        << QStringLiteral(
               u"{\"at\":\"2026-12-14T10:00:00+09:00\",\"date\":\"2026-12-14\","
               u"\"line\":\"市場: 前場 (11:30 前場終了)\",\"next\":\"2026-12-14T11:30:00+09:00\","
               u"\"nextState\":\"lunch\",\"sessionClose\":\"2026-12-14T11:30:00+09:00\","
               u"\"sessionOpen\":\"2026-12-14T09:00:00+09:00\",\"state\":\"morning\","
               u"\"tradingDay\":true}");
    QTest::newRow("afternoon before Nov 2024")
        << "2024-11-01 14:00:30"
        << QStringLiteral(
               u"{\"at\":\"2024-11-01T14:00:30+09:00\",\"date\":\"2024-11-01\","
               u"\"line\":\"市場: 後場 (15:00 大引け)\",\"next\":\"2024-11-01T15:00:00+09:00\","
               u"\"nextState\":\"after-close\",\"sessionClose\":\"2024-11-01T15:00:00+09:00\","
               u"\"sessionOpen\":\"2024-11-01T12:30:00+09:00\",\"state\":\"afternoon\","
               u"\"tradingDay\":true}");
    QTest::newRow("New Year")
        << "2026-01-02T12:00"
        << QStringLiteral(
               u"{\"at\":\"2026-01-02T12:00:00+09:00\",\"closedReason\":\"年末年始\","
               u"\"date\":\"2026-01-02\",\"line\":\"市場: 休場日 (1/5(月) 9:00 前場開始)\","
               u"\"next\":\"2026-01-05T09:00:00+09:00\",\"nextState\":\"morning\","
               u"\"sessionClose\":\"2026-01-05T11:30:00+09:00\","
               u"\"sessionOpen\":\"2026-01-05T09:00:00+09:00\",\"state\":\"closed-day\","
               u"\"tradingDay\":false}");
}

void TestCliMarket::stateAt() {
    QFETCH(QString, at);
    QFETCH(QString, json);
    TempSettings settings;
    const testing::ChildRun run = testing::RunCli({"market", "--at", at});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(Out(run), json + u'\n');
}

// Catches: the range's ends left out, a trading day listed, a weekend day without its reason.
void TestCliMarket::closedDays() {
    TempSettings settings;
    const testing::ChildRun run = testing::RunCli({"market", "--days", "2025-12-30", "2026-01-05"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(Out(run), QStringLiteral(u"{\"date\":\"2025-12-31\",\"reason\":\"年末年始\"}\n"
                                      u"{\"date\":\"2026-01-01\",\"reason\":\"元日\"}\n"
                                      u"{\"date\":\"2026-01-02\",\"reason\":\"年末年始\"}\n"
                                      u"{\"date\":\"2026-01-03\",\"reason\":\"土曜日\"}\n"
                                      u"{\"date\":\"2026-01-04\",\"reason\":\"日曜日\"}\n"));
}

// Exit 2, the bad value named, the settings file untouched. Catches: a date that does not exist
// (30 February) rolled over, a malformed MARKET value written.
void TestCliMarket::refused_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("problem");
    QTest::newRow("--at no date")
        << QStringList{"market", "--at", "2026-02-30T10:00"}
        << "market: --at takes YYYY-MM-DDTHH:MM[:SS] (Japan time), not '2026-02-30T10:00'";
    QTest::newRow("--days no date") << QStringList{"market", "--days", "2026-01-01", "2026-1-5"}
                                    << "market: '2026-1-5' is no date YYYY-MM-DD";
    QTest::newRow("--days backwards") << QStringList{"market", "--days", "2026-01-05", "2026-01-01"}
                                      << "market: 2026-01-01 comes before 2026-01-05";
    QTest::newRow("sessions")
        << QStringList{"config", "set", "MARKET", "Sessions", "09:00-11:30,12:00-11:00"}
        << "config: MARKET Sessions takes sessions such as 09:00-11:30,12:30-15:30 (the session "
           "'12:00-11:00' closes before it opens), not \"09:00-11:30,12:00-11:00\"";
    QTest::newRow("closed days")
        << QStringList{"config", "set", "MARKET", "ClosedDays", "2026-12-30,30.12.2026"}
        << "config: MARKET ClosedDays takes dates YYYY-MM-DD separated by commas ('30.12.2026' is "
           "no date of the form YYYY-MM-DD), not \"2026-12-30,30.12.2026\"";
}

void TestCliMarket::refused() {
    QFETCH(QStringList, args);
    QFETCH(QString, problem);
    TempSettings settings;
    const testing::ChildRun run = testing::RunCli(args);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(QString::fromUtf8(run.err).section(u'\n', 0, 0),
             QStringLiteral("tickwin-cli: ") + problem);
    QCOMPARE(settings.bytes(), QByteArray());
}

// Catches: a malformed OpenDays used in part (2026-01-02 opened) or silently, and the keys left
// out of config keys.
void TestCliMarket::malformedSettingReadAsAbsent() {
    TempSettings settings;
    settings.setBytes("[MARKET]\r\nOpenDays=2026-01-02,soon\r\nQuietOutsideHours=1\r\n");
    const testing::ChildRun run = testing::RunCli({"market", "--at", "2026-01-02T10:00"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(Out(run).contains(QStringLiteral(u"\"state\":\"closed-day\"")), run.out.constData());
    QCOMPARE(QString::fromUtf8(run.err),
             QStringLiteral("tickwin-cli: MARKET OpenDays: 'soon' is no date of the form "
                            "YYYY-MM-DD; read as not set\n"));
    const QStringList keys = Out(testing::RunCli({"config", "keys"})).split(u'\n');
    QVERIFY(keys.contains(QStringLiteral("MARKET\tSessions\t(none)\t(not set)")));
    QVERIFY(keys.contains(QStringLiteral("MARKET\tClosedDays\t\"\"\t(not set)")));
    QVERIFY(keys.contains(QStringLiteral("MARKET\tOpenDays\t\"\"\t2026-01-02,soon")));
    QVERIFY(keys.contains(QStringLiteral("MARKET\tQuietOutsideHours\t0\t1")));
}

QTEST_GUILESS_MAIN(TestCliMarket)
#include "tst_cli_market.moc"
