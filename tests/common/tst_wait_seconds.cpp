// The cooperative wait: when it pumps window messages, and how soon it sees a stop.

#include "common/stop_flag.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

using namespace tickwin::common;

namespace {
// Far more than the waits below need, so a loaded machine cannot fail them.
constexpr qint64 kGenerousMs = 20000;
} // namespace

class WaitSecondsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { StopRequested = 0; }
    void cleanup() { StopRequested = 0; }
    void nothingToWait_data();
    void nothingToWait();
    void oneSecondPumps();
    void stopDuringTheWait_data();
    void stopDuringTheWait();
    void stopAlreadySet();
    void nestedWaitsKeepTheirOwnTime();
};

void WaitSecondsTest::nothingToWait_data() {
    QTest::addColumn<int>("seconds");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -5;
    QTest::newRow("most negative") << std::numeric_limits<qint32>::min();
}

void WaitSecondsTest::nothingToWait() {
    QFETCH(int, seconds);
    bool pumped = false;
    QMetaObject::invokeMethod(
        this, [&pumped] { pumped = true; }, Qt::QueuedConnection);
    WaitSeconds(seconds);
    QVERIFY(!pumped);
    QCoreApplication::processEvents(); // the queued call must not outlive this test
    QVERIFY(pumped);
}

void WaitSecondsTest::oneSecondPumps() {
    bool pumped = false;
    QMetaObject::invokeMethod(
        this, [&pumped] { pumped = true; }, Qt::QueuedConnection);
    QElapsedTimer clock;
    clock.start();
    WaitSeconds(1);
    QVERIFY(pumped);
    QCOMPARE_GE(clock.elapsed(), 1000);
    QCOMPARE_LT(clock.elapsed(), kGenerousMs);
}

void WaitSecondsTest::stopDuringTheWait_data() {
    QTest::addColumn<int>("seconds");
    QTest::newRow("a minute") << 60;
    // seconds x 1000 is beyond 32 bits: the wait must still run (and so see the stop) instead of
    // wrapping round into no wait or a negative one.
    QTest::newRow("most seconds") << std::numeric_limits<qint32>::max();
}

void WaitSecondsTest::stopDuringTheWait() {
    QFETCH(int, seconds);
    bool fired = false;
    QTimer::singleShot(300, this, [&fired] {
        fired = true;
        StopRequested = 1;
    });
    QElapsedTimer clock;
    clock.start();
    WaitSeconds(seconds);
    QVERIFY(fired);
    QCOMPARE_LT(clock.elapsed(), kGenerousMs);
}

void WaitSecondsTest::stopAlreadySet() {
    StopRequested = 1;
    bool pumped = false;
    QMetaObject::invokeMethod(
        this, [&pumped] { pumped = true; }, Qt::QueuedConnection);
    QElapsedTimer clock;
    clock.start();
    WaitSeconds(60);
    QVERIFY(!pumped);
    QCOMPARE_GE(clock.elapsed(), 100); // one slice
    QCOMPARE_LT(clock.elapsed(), kGenerousMs);
    QCoreApplication::processEvents();
}

void WaitSecondsTest::nestedWaitsKeepTheirOwnTime() {
    // A handler pumped by the outer wait waits itself; the outer wait goes on afterwards and
    // still ends on the stop set later.
    bool innerDone = false;
    QTimer::singleShot(0, this, [&innerDone] {
        WaitSeconds(1);
        innerDone = true;
        QTimer::singleShot(200, [] { StopRequested = 1; });
    });
    QElapsedTimer clock;
    clock.start();
    WaitSeconds(60);
    QVERIFY(innerDone);
    QCOMPARE_GE(clock.elapsed(), 1000);
    QCOMPARE_LT(clock.elapsed(), kGenerousMs);
}

QTEST_GUILESS_MAIN(WaitSecondsTest)
#include "tst_wait_seconds.moc"
