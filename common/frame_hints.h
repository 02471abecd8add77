#pragma once
// What an X11 window manager reads about a window's frame, derived from its Qt window flags: the
// Motif hints (which decorations and which functions) and whether it stays off the taskbar. Qt
// writes Motif functions without decorations for a title bar without buttons and has no flag for
// the taskbar, so the program writes both itself, before each map.

#include <Qt>
#include <QtGlobal>

class QWidget;

namespace tickwin::common {

// _MOTIF_WM_HINTS: flags, functions, decorations (input mode and status stay 0).
struct MotifHints {
    quint32 flags = 0;
    quint32 functions = 0;
    quint32 decorations = 0;
    friend bool operator==(const MotifHints&, const MotifHints&) = default;
};

namespace motif {
inline constexpr quint32 kFunctionsField = 1u << 0;
inline constexpr quint32 kDecorationsField = 1u << 1;
inline constexpr quint32 kResize = 1u << 1;
inline constexpr quint32 kMove = 1u << 2;
inline constexpr quint32 kMinimize = 1u << 3;
inline constexpr quint32 kMaximize = 1u << 4;
inline constexpr quint32 kClose = 1u << 5;
inline constexpr quint32 kBorder = 1u << 1;
inline constexpr quint32 kResizeHandle = 1u << 2;
inline constexpr quint32 kTitle = 1u << 3;
inline constexpr quint32 kMenu = 1u << 4;
inline constexpr quint32 kMinimizeButton = 1u << 5;
inline constexpr quint32 kMaximizeButton = 1u << 6;
} // namespace motif

// A button and its function only where the flags ask for them; a fixed-size window can be moved
// but neither resized nor maximised.
MotifHints MotifHintsFor(Qt::WindowFlags flags, bool fixedSize);
// Tool windows have no taskbar button.
bool SkipsTaskbar(Qt::WindowFlags flags);

// Writes the hints of the window's flags of the moment before each time it is mapped (nothing
// on platforms other than X11).
void KeepFrameHints(QWidget* window);

} // namespace tickwin::common
