// Quiet nights in a whole Run: the real main window and quote list window, offscreen, against the
// simulated broker, with the program's clock set and moved on by the cycle's waits instead of
// sleeping. While the cycle waits, the user turns the list menu's item or the MARKET settings
// change; the reads' times show when the cycle took it up.
#include "broker_sim_process.h"
#include "common/clock.h"
#include "common/code_boxes.h"
#include "common/message_box.h"
#include "common/settings.h"
#include "common/stop_flag.h"
#include "cycle_watchdog.h"
#include "list_rows.h"
#include "market/calendar.h"
#include "monitor/run_command.h"
#include "monitor/sub_form.h"
#include "named_controls.h"
#include "private_runtime.h"
#include "row_menu.h"
#include "temp_settings.h"
#include "when.h"
#include "windows/main_form.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace tickwin;

namespace {

const QString kMarket = QStringLiteral("MARKET");
// A Monday, closed by MARKET ClosedDays in the rows that rest.
const QDate kDay(2026, 12, 14);

QDateTime Japan(const QString& time) {
    return QDateTime(kDay, QTime::fromString(time, QStringLiteral("HH:mm:ss")),
                     market::JapanZone());
}

} // namespace

class TestRunQuietNights : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void turnedDuringTheCycle_data();
    void turnedDuringTheCycle();
};

void TestRunQuietNights::initTestCase() {
    testing::UsePrivateRuntimeFolder();
    common::InstallMessageBoxHandler();
}

void TestRunQuietNights::cleanup() {
    monitor::SetCycleWait({});
    common::ReleaseClock();
    common::SetStopRequested(0);
    common::SetMessageBoxTestHook({});
}

// Catches: the quiet-nights setting read only once a pass, so unticking it leaves the rest going
// until the opening; the calendar read only once a pass, so a day opened during the rest is not
// read until then; the interval waited after the rest ends instead of reading at once; ticking
// it on not taken up at the next wait (the setting read once a Run).
void TestRunQuietNights::turnedDuringTheCycle_data() {
    QTest::addColumn<QString>("quiet");      // MARKET QuietOutsideHours at the Run
    QTest::addColumn<QString>("closedDays"); // MARKET ClosedDays at the Run
    QTest::addColumn<QString>("change");     // what happens during the wait that spans 'at'
    QTest::addColumn<QString>("at");
    QTest::addColumn<QStringList>("reads");
    const QString closed = kDay.toString(Qt::ISODate);
    // The first pass and the polling pass read at 10:00:00; the pass ends a second later and the
    // rest looks every 10 seconds (SleepTime): at 10:00:11, :21, :31, :41.
    QTest::newRow("unticked during the rest")
        << "1" << closed << "menu item"
        << "10:00:35" << QStringList{"10:00:00", "10:00:00", "10:00:41", "10:00:52", "10:01:03"};
    QTest::newRow("the day opened during the rest")
        << "1" << closed << "open the day"
        << "10:00:35" << QStringList{"10:00:00", "10:00:00", "10:00:41", "10:00:52", "10:01:03"};
    // Read every 11 seconds; ticked while the interval from 10:00:12 runs: that interval and the
    // pass after it as they were, the rest from the wait after that pass.
    QTest::newRow("ticked during an interval")
        << "0" << closed << "menu item"
        << "10:00:15" << QStringList{"10:00:00", "10:00:00", "10:00:11", "10:00:22"};
    QTest::newRow("left alone: rests all along")
        << "1" << closed << ""
        << "10:00:35" << QStringList{"10:00:00", "10:00:00"};
}

void TestRunQuietNights::turnedDuringTheCycle() {
    QFETCH(QString, quiet);
    QFETCH(QString, closedDays);
    QFETCH(QString, change);
    QFETCH(QString, at);
    QFETCH(QStringList, reads);
    testing::TempSettings settings;
    const QString folder = settings.folder();
    testing::BrokerSimProcess sim({"--frozen"});
    QVERIFY(sim.startFor(folder, {.sleepSeconds = 10}));
    common::WriteSetting(kMarket, QStringLiteral("QuietOutsideHours"), quiet, folder);
    common::WriteSetting(kMarket, QStringLiteral("ClosedDays"), closedDays, folder);
    QStringList messages;
    common::SetMessageBoxTestHook([&](QMessageBox& box) {
        messages << box.text();
        box.button(QMessageBox::Ok)->click();
    });

    windows::MainForm mainForm;
    mainForm.setRunCommand([&] { monitor::RunCommand(mainForm); });
    testing::CodeBox(&mainForm, 1)->setText(QStringLiteral("4755"));
    mainForm.show();

    const QDateTime changeAt = Japan(at);
    const QDateTime end = Japan(QStringLiteral("10:01:10"));
    common::SetClock(Japan(QStringLiteral("10:00:00")));
    QStringList readAt;
    bool changed = change.isEmpty();
    // Every read is followed by the pause, so the clock at the wait is the time of the reads the
    // simulator has served since the wait before.
    monitor::SetCycleWait([&](qint32 seconds) {
        while (readAt.size() < sim.servedPages().size())
            readAt << market::InJapan(common::Now()).toString(QStringLiteral("HH:mm:ss"));
        const QDateTime until = common::Now().addSecs(qMax(seconds, 0));
        if (!changed && until >= changeAt) {
            changed = true;
            if (change == QLatin1String("menu item"))
                QVERIFY(testing::ChooseRowMenuEntry(*testing::ListWindow(),
                                                    QStringLiteral("MeigaraName(1)"),
                                                    QStringLiteral("QuietOutsideHoursAction")));
            else
                common::WriteSetting(kMarket, QStringLiteral("ClosedDays"), QString(), folder);
        }
        common::SetClock(until);
        if (common::Now() >= end)
            common::SetStopRequested(1);
    });
    const testing::CycleWatchdog watchdog;

    QTest::mouseClick(testing::Child<QPushButton>(&mainForm, "Run_Start"), Qt::LeftButton);

    QVERIFY(changed);
    QCOMPARE(readAt, reads);
    QCOMPARE(messages, QStringList());
    QVERIFY(mainForm.isVisible());
    if (change == QLatin1String("menu item"))
        QCOMPARE(common::ReadSetting(kMarket, QStringLiteral("QuietOutsideHours"), folder),
                 quiet == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"));
}

QTEST_MAIN(TestRunQuietNights)
#include "tst_run_quiet_nights.moc"
