#pragma once
// Desktop notifications for alerts: the freedesktop Notifications service on the session bus,
// or, where no such service answers, a message from the system tray. Never a modal box, and
// nothing waits for the answer, so the monitor cycle goes on at once.

#include <QObject>
#include <QString>

class QSystemTrayIcon;
class QWidget;

namespace tickwin::monitor {

class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    enum class Route { Notifications, Tray, Nowhere };
    Q_ENUM(Route)

    explicit DesktopNotifier(QWidget* window);

    void notify(const QString& summary, const QString& body);

signals:
    // Where a notification went, once that is known.
    void delivered(tickwin::monitor::DesktopNotifier::Route route);

private:
    void showInTray(const QString& summary, const QString& body);

    QWidget* m_window = nullptr;
    QSystemTrayIcon* m_tray = nullptr;
};

} // namespace tickwin::monitor
