/*
 * Hands each alert to the session bus's notification service and falls back to a tray message when
 * the bus is not connected or the call fails. The delivered signal reports the route taken: with
 * no bus it is emitted before notify returns, otherwise later from the event loop, so receivers
 * should be connected before the first notify.
 */
#include "monitor/desktop_notifier.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QSystemTrayIcon>
#include <QVariantMap>
#include <QWidget>

namespace tickwin::monitor {
namespace {
// A service that gives no answer within this time counts as failed, and the alert goes to the
// tray.
constexpr int kCallTimeoutMs = 5000;
constexpr int kTrayMessageMs = 10000;
} // namespace

// The window is also the parent, so it deletes the notifier with itself. It must not be null,
// because showInTray reads its icon and title.
DesktopNotifier::DesktopNotifier(QWidget* window) : QObject(window), m_window(window) {}

void DesktopNotifier::notify(const QString& summary, const QString& body) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        showInTray(summary, body);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // app name, replaces id, icon, summary, body, actions, hints, expiry (-1: the server's)
    call << QCoreApplication::applicationName() << uint(0) << QString() << summary << body
         << QStringList()
         << QVariantMap{{QStringLiteral("desktop-entry"), QStringLiteral("tickwin")}} << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kCallTimeoutMs), this);
    // The texts are captured by value, since the caller's strings may be gone when the reply
    // comes.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, summary, body](QDBusPendingCallWatcher* finished) {
                // The watcher is still emitting its signal here, so it is deleted later, not on
                // the spot.
                finished->deleteLater();
                if (finished->isError())
                    showInTray(summary, body);
                else
                    emit delivered(Route::Notifications);
            });
}

void DesktopNotifier::showInTray(const QString& summary, const QString& body) {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        emit delivered(Route::Nowhere);
        return;
    }
    // The icon is made on the first fallback and then reused, so it keeps the window icon and
    // title of that moment.
    if (!m_tray) {
        m_tray = new QSystemTrayIcon(m_window->windowIcon(), this);
        m_tray->setToolTip(m_window->windowTitle());
        m_tray->show();
    }
    m_tray->showMessage(summary, body, QSystemTrayIcon::Information, kTrayMessageMs);
    emit delivered(Route::Tray);
}

} // namespace tickwin::monitor
