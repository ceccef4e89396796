#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace shell {

// Places a window's frame as the window loads: centred horizontally on its screen's work area
// (the screen less the desktop's panels, so the title bar is never under a panel), 50 twips below
// its top, and kept inside it (a window wider than the work area gets a left edge before it).
// Placed again, with its final size, once the window manager has framed the shown window.
void CentreForm(QWidget& form);

// Where CentreForm puts the top left corner of a frame of the given width in twips.
QPoint centredFormPosition(const QRect& workArea, int frameWidthTwips);

} // namespace shell
