#pragma once
// Which window system tickwin runs on. Staying on top, translucency and window placement need an
// X11 window manager (Wayland has no protocol for the first and third), so on a Wayland session
// that offers an X display (XWayland) the program runs as an X client.

#include <QString>

namespace tickwin::common {

// What the choice depends on, from the environment.
struct SessionEnvironment {
    QString qpaPlatform;    // QT_QPA_PLATFORM: the user's own choice
    QString sessionType;    // XDG_SESSION_TYPE
    QString waylandDisplay; // WAYLAND_DISPLAY
    QString display;        // DISPLAY
};

SessionEnvironment CurrentSessionEnvironment();

// The Qt platforms to ask for, in Qt's form of a list tried in order ("xcb;wayland"), or empty
// to leave the choice to Qt (the user's QT_QPA_PLATFORM among it).
QString ChoosePlatform(const SessionEnvironment& session);

// Asks Qt for the chosen platform; call before the application object exists.
void ApplyPlatformChoice();

bool IsWaylandPlatform(const QString& platformName);

// False on Wayland, where a window's place can be neither set nor read.
bool WindowsCanBePlaced();

// Said once on standard error when the program runs on Wayland.
inline constexpr char kWaylandNote[] =
    "tickwin: staying on top, translucency and window placement are not available on this "
    "Wayland session; start tickwin where XWayland gives an X display (DISPLAY) to have them";

} // namespace tickwin::common
