#pragma once
// A Run whose cycle never stops would hang its test: this stops it after a generous while.

#include "common/stop_flag.h"
#include "when.h"

#include <QElapsedTimer>

namespace tickwin::testing {

class CycleWatchdog {
public:
    explicit CycleWatchdog(qint64 milliseconds = 90'000)
        : m_when([this, milliseconds] { return m_started.elapsed() > milliseconds; },
                 [] { common::SetStopRequested(1); }) {
        m_started.start();
    }

private:
    QElapsedTimer m_started;
    When m_when;
};

} // namespace tickwin::testing
