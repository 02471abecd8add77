// A pass set up from the settings and what the caller sets over them: the interval waited after
// the pass and the one a read gives a server's unreadable Retry-After are the same, from the
// caller's choice when it made one, else from SleepTime as the file holds it then; quiet nights
// from the choice, else from QuietOutsideHours; the pass and the read go by the clock they are
// given.
#include "common/clock.h"
#include "common/setting_keys.h"
#include "common/setting_writes.h"
#include "quotes/pass_setup.h"
#include "temp_settings.h"

#include <QTest>
#include <QTimeZone>

using namespace tickwin;

namespace {
// A clock of the test's own, stopped at a moment no machine shows now.
const QDateTime kMoment(QDate(2024, 11, 5), QTime(9, 30), QTimeZone::utc());
const common::Clock kStopped([] { return kMoment; });
} // namespace

class TestPassSetup : public QObject {
    Q_OBJECT
private slots:
    void interval_data();
    void interval();
    void intervalReadAfterThePass();
    void clockHandedOn();
    void quietNights_data();
    void quietNights();
};

// Catches: watch --interval reaching the pass but not the read (a malformed Retry-After keeping
// the host waiting SleepTime instead); the choice ignored; SleepTime's default lost.
void TestPassSetup::interval_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("chosen"); // -1: no choice
    QTest::addColumn<int>("expected");
    QTest::newRow("SleepTime") << QByteArray("[USER]\r\nSleepTime=45\r\n") << -1 << 45;
    QTest::newRow("SleepTime missing") << QByteArray() << -1 << 120;
    QTest::newRow("chosen over SleepTime") << QByteArray("[USER]\r\nSleepTime=45\r\n") << 7 << 7;
    QTest::newRow("chosen 0") << QByteArray("[USER]\r\nSleepTime=45\r\n") << 0 << 0;
}

void TestPassSetup::interval() {
    QFETCH(QByteArray, file);
    QFETCH(int, chosen);
    QFETCH(int, expected);
    testing::TempSettings settings;
    settings.setBytes(file);
    quotes::PassChoices choices;
    if (chosen >= 0)
        choices.interval = chosen;
    quotes::PassSteps steps;
    quotes::SetUpPasses(steps, settings.folder(), kStopped, choices, [](const QString&) {});
    QCOMPARE(steps.interval(), expected);
    const broker::BrokerContext context = quotes::ReadContext(settings.folder(), kStopped, choices);
    QCOMPARE(context.malformedWaitSeconds, expected);
    QCOMPARE(context.folder, settings.folder());
}

// The designed cycle reads SleepTime after every pass: a value written during the pass counts.
// Catches: the interval read once when the pass is set up.
void TestPassSetup::intervalReadAfterThePass() {
    testing::TempSettings settings;
    settings.setBytes("[USER]\r\nSleepTime=45\r\n");
    quotes::PassSteps steps;
    quotes::SetUpPasses(steps, settings.folder(), kStopped, {}, [](const QString&) {});
    common::WriteSetting(common::keys::SleepTime, QStringLiteral("30"), settings.folder());
    QCOMPARE(steps.interval(), 30);
}

// The passes and the browser layer read the time by the clock the caller gave, not the program's.
// Catches: the set-up or the read's context falling back to the program's clock.
void TestPassSetup::clockHandedOn() {
    testing::TempSettings settings;
    quotes::PassSteps steps;
    quotes::SetUpPasses(steps, settings.folder(), kStopped, {}, [](const QString&) {});
    QVERIFY(steps.clock.has_value());
    QCOMPARE(steps.clock->now(), QDateTime(QDate(2024, 11, 5), QTime(9, 30), QTimeZone::utc()));
    QCOMPARE(quotes::ReadContext(settings.folder(), kStopped, {}).clock.now(),
             QDateTime(QDate(2024, 11, 5), QTime(9, 30), QTimeZone::utc()));
}

// Asked after a pass, then again at the next look. Catches: the choice of --quiet-nights ignored,
// the setting ignored, the calendar's note lost or told at every look.
void TestPassSetup::quietNights_data() {
    QTest::addColumn<QByteArray>("market");
    QTest::addColumn<int>("chosen"); // -1: no choice, 0 off, 1 on
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<int>("notes");
    QTest::newRow("setting on") << QByteArray("QuietOutsideHours=1\r\n") << -1 << true << 0;
    QTest::newRow("setting off") << QByteArray("QuietOutsideHours=0\r\n") << -1 << false << 0;
    QTest::newRow("setting missing") << QByteArray() << -1 << false << 0;
    QTest::newRow("chosen on over off") << QByteArray("QuietOutsideHours=0\r\n") << 1 << true << 0;
    QTest::newRow("chosen off over on") << QByteArray("QuietOutsideHours=1\r\n") << 0 << false << 0;
    QTest::newRow("bad sessions told")
        << QByteArray("QuietOutsideHours=1\r\nSessions=9-15\r\n") << -1 << true << 1;
}

void TestPassSetup::quietNights() {
    QFETCH(QByteArray, market);
    QFETCH(int, chosen);
    QFETCH(bool, quiet);
    QFETCH(int, notes);
    testing::TempSettings settings;
    settings.setBytes("[MARKET]\r\n" + market);
    quotes::PassChoices choices;
    if (chosen >= 0)
        choices.quietNights = chosen == 1;
    QStringList told;
    quotes::PassSteps steps;
    quotes::SetUpPasses(steps, settings.folder(), kStopped, choices,
                        [&](const QString& note) { told << note; });
    QCOMPARE(steps.quiet().has_value(), quiet);
    QCOMPARE(steps.quiet().has_value(), quiet);
    QCOMPARE(told.size(), notes);
}

QTEST_GUILESS_MAIN(TestPassSetup)
#include "tst_pass_setup.moc"
