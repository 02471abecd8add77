#pragma once
// Fires an action from inside the event loop the moment a condition holds, as a user's click
// arrives while the program is busy in a nested wait.

#include <QObject>
#include <QTimer>
#include <functional>

namespace tickwin::testing {

// Runs action once, the first time condition holds while messages are processed.
class When : public QObject {
public:
    When(std::function<bool()> condition, std::function<void()> action)
        : m_condition(std::move(condition)), m_action(std::move(action)) {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (!m_condition())
                return;
            m_timer.stop();
            m_action();
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
    std::function<bool()> m_condition;
    std::function<void()> m_action;
};

} // namespace tickwin::testing
