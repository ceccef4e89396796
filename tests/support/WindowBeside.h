#pragma once

#include <QRect>
#include <QString>

class QWidget;

// What keeps `window` from standing beside `widget` on the screen, as a window opened for a box,
// a button or a cell stands: its frame wholly on the screen's work area, clear of the widget, a
// few pixels from its right or left edge, and level with it (the widget's middle within the
// frame's height). Empty when it stands so.
QString besideFault(const QWidget& window, const QWidget& widget);
// The same beside a part of `widget` (a cell of a grid), in the widget's coordinates.
QString besideFault(const QWidget& window, const QWidget& widget, const QRect& part);
