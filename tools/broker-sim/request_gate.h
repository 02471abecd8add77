#pragma once
// --hold-path: requests held after their request line is printed until the test lets them
// through, one line "open" on standard input a request, so a test can look at the client
// between two answers without racing it.

#include <condition_variable>
#include <mutex>

namespace tickwin::brokersim {

class RequestGate {
public:
    // Waits until this request's turn is opened (in arrival order); false when the server stops
    // first.
    bool pass() {
        std::unique_lock lock(m_mutex);
        const long ticket = ++m_arrived;
        m_cv.wait(lock, [&] { return m_stopped || m_opened >= ticket; });
        return !m_stopped;
    }
    void openOne() {
        {
            std::lock_guard lock(m_mutex);
            ++m_opened;
        }
        m_cv.notify_all();
    }
    // Lets every held request go, so the server's threads can end.
    void stop() {
        {
            std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_cv.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    long m_arrived = 0;
    long m_opened = 0;
    bool m_stopped = false;
};

} // namespace tickwin::brokersim
