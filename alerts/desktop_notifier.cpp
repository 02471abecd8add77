/*
 * Delivers a notification over the session bus and falls back to the system tray when the bus or
 * the service fails. The first message has to wait until the server has said whether it reads
 * markup, so notify queues it and askCapabilities later sends the whole queue in order. Once that
 * answer is known, messages go straight to send. The calls are asynchronous, and the delivered
 * signal reports the route taken.
 */
#include "alerts/desktop_notifier.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QSystemTrayIcon>
#include <QVariantMap>
#include <QWidget>
#include <utility>

namespace tickwin::alerts {
namespace {
// A server that never replies turns into an error after this time, which moves the messages on to
// the tray.
constexpr int kCallTimeoutMs = 5000;
constexpr int kTrayMessageMs = 10000;

QDBusMessage NotificationsCall(const QString& method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
                                          QStringLiteral("/org/freedesktop/Notifications"),
                                          QStringLiteral("org.freedesktop.Notifications"), method);
}
} // namespace

QString NotificationBody(const QString& text, bool bodyMarkup) {
    if (!bodyMarkup)
        return text;
    // '&' first, so the entities written for '<' and '>' stay as they are.
    return QString(text)
        .replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"));
}

// The window is also the parent, so it deletes this object with itself and m_window stays valid
// for the tray code.
DesktopNotifier::DesktopNotifier(QWidget* window) : QObject(window), m_window(window) {}

void DesktopNotifier::notify(const QString& summary, const QString& body) {
    if (!QDBusConnection::sessionBus().isConnected()) {
        showInTray(summary, body);
        return;
    }
    // This asks whether the answer is known, not what it is: a server without markup stores false
    // and still gets its messages directly.
    if (m_bodyMarkup) {
        send({summary, body});
        return;
    }
    // Messages that arrive during the query join the queue without starting a second one.
    m_waiting.append({summary, body});
    if (!m_asking)
        askCapabilities();
}

void DesktopNotifier::askCapabilities() {
    m_asking = true;
    auto* watcher = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(
            NotificationsCall(QStringLiteral("GetCapabilities")), kCallTimeoutMs),
        this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                m_asking = false;
                const QDBusPendingReply<QStringList> reply = *finished;
                // The queue is emptied and m_asking reset before anything is delivered, so a slot
                // on delivered may call notify again: its message enters a new queue, not the list
                // being walked.
                const QList<Message> waiting = std::exchange(m_waiting, {});
                // No answer, no server: asked again at the next notification, when one may have
                // come.
                if (reply.isError()) {
                    for (const Message& message : waiting)
                        showInTray(message.summary, message.body);
                    return;
                }
                m_bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
                for (const Message& message : waiting)
                    send(message);
            });
}

// Needs m_bodyMarkup to be set, since it is dereferenced below without a check.
void DesktopNotifier::send(const Message& message) {
    QDBusMessage call = NotificationsCall(QStringLiteral("Notify"));
    // app name, replaces id, icon, summary, body, actions, hints, expiry (-1: the server's)
    call << QCoreApplication::applicationName() << uint(0) << QString() << message.summary
         << NotificationBody(message.body, *m_bodyMarkup) << QStringList()
         << QVariantMap{{QStringLiteral("desktop-entry"), QStringLiteral("tickwin")}} << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(call, kCallTimeoutMs), this);
    // The message is captured by value because the reply comes after send has returned. It holds
    // the unescaped body, which is what the tray fallback shows.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, message](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                if (finished->isError())
                    showInTray(message.summary, message.body);
                else
                    emit delivered(Route::Notifications);
            });
}

void DesktopNotifier::showInTray(const QString& summary, const QString& body) {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        emit delivered(Route::Nowhere);
        return;
    }
    // The icon is created at the first fallback and then reused, so it keeps the window's icon and
    // title from that moment.
    if (!m_tray) {
        m_tray = new QSystemTrayIcon(m_window->windowIcon(), this);
        m_tray->setToolTip(m_window->windowTitle());
        m_tray->show();
    }
    m_tray->showMessage(summary, body, QSystemTrayIcon::Information, kTrayMessageMs);
    emit delivered(Route::Tray);
}

} // namespace tickwin::alerts
