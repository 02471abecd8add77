/*
 * Derives a window's Motif hints and taskbar state from its Qt flags and writes them to the X
 * server as window properties. KeepFrameHints registers a watcher for Show events; each one runs
 * WriteHints, which puts the flags of that moment through MotifHintsFor and SkipsTaskbar and then
 * replaces the two properties. Both deriving functions work on their arguments alone and need no X
 * connection.
 */
#include "common/frame_hints.h"

#include "common/event_watch.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace tickwin::common {

MotifHints MotifHintsFor(Qt::WindowFlags flags, bool fixedSize) {
    using namespace motif;
    // Both field bits are set at once, so that decorations ending at 0 still says "none" rather
    // than "not given". A fixed-size window with a title and a close button, not frameless, gives
    // flags 3, functions 4 + 32 = 36 and decorations 2 + 8 = 10.
    MotifHints hints{kFunctionsField | kDecorationsField, kMove, 0};
    if (!flags.testFlag(Qt::FramelessWindowHint))
        hints.decorations |= kBorder;
    if (flags.testFlag(Qt::WindowTitleHint))
        hints.decorations |= kTitle;
    if (flags.testFlag(Qt::WindowSystemMenuHint))
        hints.decorations |= kMenu;
    if (flags.testFlag(Qt::WindowMinimizeButtonHint)) {
        hints.decorations |= kMinimizeButton;
        hints.functions |= kMinimize;
    }
    if (!fixedSize) {
        hints.decorations |= kResizeHandle;
        hints.functions |= kResize;
        if (flags.testFlag(Qt::WindowMaximizeButtonHint)) {
            hints.decorations |= kMaximizeButton;
            hints.functions |= kMaximize;
        }
    }
    // The motif constants have no decoration bit for a close button, so only the function changes.
    if (flags.testFlag(Qt::WindowCloseButtonHint))
        hints.functions |= kClose;
    return hints;
}

bool SkipsTaskbar(Qt::WindowFlags flags) {
    // The masked type is compared whole: a splash screen's type holds all the bits of Qt::Tool as
    // well, and a bit test would take it for a tool window.
    return (flags & Qt::WindowType_Mask) == Qt::Tool;
}

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    // The reply is allocated with malloc and belongs to the caller. The 0 asks the server to
    // create the atom if it does not exist yet.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

void WriteHints(QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return;
    xcb_connection_t* connection = x11->connection();
    // winId() creates the native window if there is none yet, so the properties have a window to
    // go to.
    const auto id = xcb_window_t(window->winId());
    // A window sized after its first showing says so by its flag.
    const bool fixedSize = window->minimumSize() == window->maximumSize() ||
                           window->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint);
    const MotifHints motif = MotifHintsFor(window->windowFlags(), fixedSize);
    const std::array<quint32, 5> motifData{motif.flags, motif.functions, motif.decorations, 0, 0};
    const xcb_atom_t motifAtom = Atom(connection, "_MOTIF_WM_HINTS");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motifAtom, motifAtom, 32,
                        uint32_t(motifData.size()), motifData.data());

    // The state of a window not mapped yet is its own to write; Qt adds its states to it.
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skip = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    // The property is replaced as a whole below, so the states already in it are read first and
    // carried over.
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 1024),
                               nullptr),
        &std::free);
    std::vector<xcb_atom_t> states;
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        // The length is in bytes and an atom takes four: 8 bytes are two states.
        states.assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
    }
    // Taken out before it may be added again, so it stands there at most once and goes away when
    // the window is no longer a tool window.
    std::erase(states, skip);
    if (SkipsTaskbar(window->windowFlags()))
        states.push_back(skip);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        uint32_t(states.size()), states.data());
    xcb_flush(connection);
}

const QString kKeeperName = QStringLiteral("tickwin_frameHints");

} // namespace

void KeepFrameHints(QWidget* window) {
    // A window's Show event comes before its native window is mapped.
    WatchEvent(window, kKeeperName, QEvent::Show, [](QObject* watched, QEvent*) {
        WriteHints(static_cast<QWidget*>(watched));
        return false;
    });
}

} // namespace tickwin::common
