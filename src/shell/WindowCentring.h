#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace shell {

// Places a window as it loads: centred horizontally on its screen's work area (the screen less
// the desktop's panels, so the title bar is never under a panel), 50 twips below its top.
// Nothing is clamped: a window wider than the work area gets a left edge before it.
void CentreForm(QWidget& form);

// Where CentreForm puts the top left corner of a frame of the given width in twips.
QPoint centredFormPosition(const QRect& workArea, int frameWidthTwips);

} // namespace shell
