#pragma once
// The server-wide stop request that every wait of the simulator (delays, hangs) watches.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tickwin::brokersim {

class StopSignal {
public:
    void request() {
        {
            std::lock_guard lock(m_mutex);
            m_requested = true;
        }
        m_cv.notify_all();
    }
    bool requested() const {
        std::lock_guard lock(m_mutex);
        return m_requested;
    }
    void wait() const {
        std::unique_lock lock(m_mutex);
        m_cv.wait(lock, [this] { return m_requested; });
    }
    // Sleeps up to `duration`; true when a stop was requested.
    bool waitFor(std::chrono::milliseconds duration) const {
        std::unique_lock lock(m_mutex);
        return m_cv.wait_for(lock, duration, [this] { return m_requested; });
    }

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_cv;
    bool m_requested = false;
};

} // namespace tickwin::brokersim
