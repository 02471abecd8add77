// The cooperative wait: which events it handles, how a stop or the application quitting ends it,
// and how nested waits share the time. Checked by the order of events against timers armed beside
// the wait, not by how long it took.

#include "common/stop_flag.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <limits>

using namespace tickwin::common;

namespace {
// Far more than the waits below need, so a loaded machine cannot fail them.
constexpr qint64 kGenerousMs = 20000;
constexpr int kLongWaitSeconds = 60;
} // namespace

class WaitSecondsTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        SetStopRequested(0);
        // Qt warns instead of failing when a timer is given a negative interval (a wrapped count).
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    }
    void cleanup() { SetStopRequested(0); }
    void returnsAtOnce_data();
    void returnsAtOnce();
    void stopEndsTheWait_data();
    void stopEndsTheWait();
    void nestedWaitStopsTheOuterClock();
    void quittingCountsAsAStop();
};

void WaitSecondsTest::returnsAtOnce_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("stopBefore");
    // Catches `seconds < 0` for `seconds <= 0`: a zero wait would run the loop.
    QTest::newRow("zero") << 0 << false;
    QTest::newRow("negative") << -5 << false;
    // Catches the milliseconds computed in 32 bits before the check: -2147483647 x 1000 wraps
    // to +1000, a second's wait that handles events.
    QTest::newRow("most negative but one") << std::numeric_limits<qint32>::min() + 1 << false;
    // Catches a wait that looks at the flag only once its loop runs: it would handle events.
    QTest::newRow("stop already requested") << kLongWaitSeconds << true;
}

void WaitSecondsTest::returnsAtOnce() {
    QFETCH(int, seconds);
    QFETCH(bool, stopBefore);
    if (stopBefore)
        SetStopRequested(1);
    bool handled = false;
    QMetaObject::invokeMethod(
        this, [&handled] { handled = true; }, Qt::QueuedConnection);
    WaitSeconds(seconds);
    QVERIFY(!handled);
    QCoreApplication::processEvents(); // the queued call must not outlive this test
    QVERIFY(handled);
}

void WaitSecondsTest::stopEndsTheWait_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("fromNestedWait");
    // Catches a stop that does not wake the wait (only the flag written): the wait runs its minute.
    QTest::newRow("a minute") << kLongWaitSeconds << false;
    // Catches seconds x 1000 in 32 bits, or the milliseconds handed to the timer without the cap
    // at its most: the timer gets a wrapped, negative interval (Qt warns, the test fails on it).
    QTest::newRow("most seconds") << std::numeric_limits<qint32>::max() << false;
    // Catches a stop that ends only the innermost wait: the outer one would run its minute.
    QTest::newRow("stop inside a nested wait") << kLongWaitSeconds << true;
}

void WaitSecondsTest::stopEndsTheWait() {
    QFETCH(int, seconds);
    QFETCH(bool, fromNestedWait);
    bool stopped = false;
    bool innerReturned = false;
    const auto stop = [&stopped] {
        stopped = true;
        SetStopRequested(1);
    };
    if (fromNestedWait) {
        QTimer::singleShot(0, this, [&] {
            QTimer::singleShot(0, this, stop);
            WaitSeconds(kLongWaitSeconds);
            innerReturned = true;
        });
    } else {
        QTimer::singleShot(0, this, stop);
    }
    // Armed with the wait: a wait that ends on the stop returns long before this fires.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(kLongWaitSeconds * 1000);
    WaitSeconds(seconds);
    QVERIFY(stopped);
    QCOMPARE(innerReturned, fromNestedWait);
    QVERIFY(deadline.isActive());
}

void WaitSecondsTest::nestedWaitStopsTheOuterClock() {
    // The outer waits 2 s; after 1 s of it a handler waits 1 s itself. The outer then has about
    // 1 s of its own left, so it returns 3 s after it began: before a timer of 1.5 s armed when
    // the inner wait ended, and not before 3 s.
    // Catches an outer timer left running during the inner wait (it would return at 2 s, the
    // check of 3000 ms fails) and an outer timer re-armed for its whole 2 s afterwards (the 1.5 s
    // timer fires first).
    QTimer afterInner;
    afterInner.setSingleShot(true);
    bool innerReturned = false;
    QTimer::singleShot(1000, this, [&] {
        WaitSeconds(1);
        innerReturned = true;
        afterInner.start(1500);
    });
    // Catches an outer wait never resumed: it is stopped here instead of hanging.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, this, [] { SetStopRequested(1); });
    watchdog.start(kGenerousMs);
    QElapsedTimer clock;
    clock.start();
    WaitSeconds(2);
    QVERIFY(innerReturned);
    QCOMPARE_GE(clock.elapsed(), 3000);
    QVERIFY(afterInner.isActive());
    QCOMPARE(StopRequested, qint16(0));
}

void WaitSecondsTest::quittingCountsAsAStop() {
    // QCoreApplication::exit() makes every nested loop return at once, and keeps doing so until
    // the application's own loop has returned.
    // Catches the quit not counted as a stop (the flag stays 0, and a cycle would run its passes
    // back to back) and a wait that enters its loop again after it returned unasked (it spins
    // for its whole minute).
    bool returned = false;
    qint16 stopAfter = 0;
    QElapsedTimer clock;
    QTimer::singleShot(0, this, [&] {
        QTimer::singleShot(0, this, [] { QCoreApplication::exit(0); });
        clock.start();
        WaitSeconds(kLongWaitSeconds);
        returned = true;
        stopAfter = StopRequested;
    });
    QCoreApplication::exec();
    QVERIFY(returned);
    QCOMPARE(stopAfter, qint16(1));
    QCOMPARE_LT(clock.elapsed(), kGenerousMs);
}

QTEST_GUILESS_MAIN(WaitSecondsTest)
#include "tst_wait_seconds.moc"
