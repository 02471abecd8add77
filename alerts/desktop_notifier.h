#pragma once
// Desktop notifications for alerts: the freedesktop Notifications service on the session bus,
// or, where no such service answers, a message from the system tray. Never a modal box, and
// nothing waits for the answer, so the monitor cycle goes on at once.
//
// The body carries page text (a stock's name). A server announcing "body-markup" reads the body
// as markup, so there it is escaped; elsewhere it is sent as it stands.

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class QSystemTrayIcon;
class QWidget;

namespace tickwin::alerts {

// The body as a server reads it: with body markup, '&', '<' and '>' escaped; else unchanged.
QString NotificationBody(const QString& text, bool bodyMarkup);

class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    enum class Route { Notifications, Tray, Nowhere };
    Q_ENUM(Route)

    explicit DesktopNotifier(QWidget* window);

    void notify(const QString& summary, const QString& body);

signals:
    // Where a notification went, once that is known.
    void delivered(tickwin::alerts::DesktopNotifier::Route route);

private:
    struct Message {
        QString summary;
        QString body;
    };
    void askCapabilities();
    void send(const Message& message);
    void showInTray(const QString& summary, const QString& body);

    QWidget* m_window = nullptr;
    // Whether the server reads the body as markup; asked once, before the first notification.
    std::optional<bool> m_bodyMarkup;
    bool m_asking = false;
    QList<Message> m_waiting; // notified while the answer is on its way

    QSystemTrayIcon* m_tray = nullptr;
};

} // namespace tickwin::alerts
