#pragma once
// Where a window of its own (one the user opens from the quote list, such as 保有一覧) first
// opens: wholly on the screen, its client area the size its content asks for as far as the
// screen allows, and beside the list where there is room, so that it covers neither the list
// nor, with its title bar off the screen, the means to move it.

#include <QMargins>
#include <QRect>
#include <QSize>

namespace tickwin::common {

// Between the list's frame and the new window's.
inline constexpr int kBesideGap = 8;

// In pixels. screen: the area windows may take on the list's screen; beside: the list's whole
// window, frame included (empty when there is none); frame: the frame the window manager puts
// around a window; content: the client size wanted. Returns the new window's whole window,
// frame included: right of the list, else left of it, else below, else above, each at the
// list's edge; where none has room, right of the list moved onto the screen.
QRect PlaceBeside(const QRect& screen, const QRect& beside, const QMargins& frame,
                  const QSize& content);

} // namespace tickwin::common
