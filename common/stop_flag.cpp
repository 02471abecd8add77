#include "common/stop_flag.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QTimer>
#include <algorithm>
#include <climits>

namespace tickwin::common {
namespace {

qint16 g_stopRequested = 0;

// One WaitSeconds under way. Only the innermost one's timer runs: the others' time stands still.
class Wait {
public:
    explicit Wait(qint64 milliseconds) : m_remainingMs(milliseconds) {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, &m_loop, [this] {
            pause();
            if (m_remainingMs <= 0)
                end();
            else
                resume();
        });
    }

    // Counts the time since it was last resumed; the timer stops.
    void pause() {
        m_remainingMs -= m_running.elapsed();
        m_timer.stop();
    }
    // A Qt timer holds at most INT_MAX ms, so a longer wait is armed again when that runs out.
    void resume() {
        m_running.start();
        m_timer.start(int(std::min<qint64>(m_remainingMs, INT_MAX)));
    }
    void end() {
        m_ended = true;
        m_loop.quit();
    }
    // False when the loop returned without being ended: the application is quitting.
    bool run() {
        resume();
        m_loop.exec();
        m_timer.stop();
        return m_ended;
    }

private:
    qint64 m_remainingMs;
    QElapsedTimer m_running;
    QTimer m_timer;
    QEventLoop m_loop;
    bool m_ended = false;
};

QList<Wait*> g_waits; // innermost last

} // namespace

const qint16& StopRequested = g_stopRequested;

void SetStopRequested(qint16 value) {
    g_stopRequested = value;
    if (value == 1)
        for (Wait* wait : std::as_const(g_waits))
            wait->end();
}

void WaitSeconds(qint32 seconds) {
    if (seconds <= 0 || g_stopRequested == 1)
        return;
    // In 64 bits the milliseconds of any count of seconds fit: a huge interval waits as asked.
    Wait wait(qint64(seconds) * 1000);
    if (!g_waits.isEmpty())
        g_waits.last()->pause();
    g_waits.append(&wait);
    const bool ended = wait.run();
    g_waits.removeLast();
    if (!ended)
        SetStopRequested(1);
    if (!g_waits.isEmpty() && g_stopRequested != 1)
        g_waits.last()->resume();
}

} // namespace tickwin::common
