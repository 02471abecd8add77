#include "common/platform_choice.h"

#include <QGuiApplication>

namespace tickwin::common {

SessionEnvironment CurrentSessionEnvironment() {
    return {qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("XDG_SESSION_TYPE"),
            qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("DISPLAY")};
}

QString ChoosePlatform(const SessionEnvironment& session) {
    if (!session.qpaPlatform.isEmpty())
        return {};
    const bool wayland = !session.waylandDisplay.isEmpty() ||
                         session.sessionType.compare(u"wayland", Qt::CaseInsensitive) == 0;
    if (!wayland)
        return {};
    // DISPLAY may name an X server that is gone (XWayland not started, a display left over from
    // another session): Qt then tries Wayland rather than not starting at all.
    return session.display.isEmpty() ? QStringLiteral("wayland") : QStringLiteral("xcb;wayland");
}

void ApplyPlatformChoice() {
    const QString platform = ChoosePlatform(CurrentSessionEnvironment());
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform.toLatin1());
}

bool IsWaylandPlatform(const QString& platformName) {
    return platformName.startsWith(u"wayland");
}

bool WindowsCanBePlaced() {
    return !IsWaylandPlatform(QGuiApplication::platformName());
}

} // namespace tickwin::common
