#pragma once

#include <QPoint>
#include <QRect>
#include <functional>

class QWidget;

namespace platform {

// A window's frame (title bar and borders) is known only once the window manager has framed the
// shown window; before that a place asked for may be taken as the client area's, and a size read
// lacks the frame. These helpers place frames, and place them again once the frame is known.

// Moves the window so that its frame starts at `topLeft`, shifted into its screen's work area
// where the frame would leave it (title bar first, so the window can always be moved); a frame
// wider than the work area keeps its left edge as asked. A maximised or full-screen window stays
// where the window manager put it.
void placeFrame(QWidget& window, QPoint topLeft);

// Runs `place` on the window once the window manager has framed it (its frame's size known); the
// last `place` given before that is the one that runs, once. Offscreen or without a window
// manager nothing frames the window and `place` never runs.
void whenFramed(QWidget& window, std::function<void(QWidget&)> place);

// Whether the window manager has framed the window.
bool isFramed(const QWidget& window);
// The window's frame on the screen: the window manager's once it has framed the window, before
// that the client area alone.
QRect frameRect(const QWidget& window);

// The least width at which the window's title bar shows its title whole: the title in a title
// bar's bold letters beside the bar's icon and its three buttons with the room between them, each
// as wide as the bar is high (the window manager's bar once it has framed the window, a line and a
// half before). A window manager cuts a title wider than its window.
int titleBarWidth(const QWidget& window);

} // namespace platform
