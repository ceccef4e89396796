#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace shell {

// Places a control in its window, all four values in twips.
void setGeometryTwips(QWidget* control, int left, int top, int width, int height);
// The same, from a rectangle in twips.
void setGeometryTwips(QWidget* control, const QRect& twips);

// A window's size in twips with its frame and title bar, as the window's own rules measure it.
QSize outerSizeTwips(const QWidget& window);
// Sizes a window so that, frame and title bar included, it measures `width` by `height` twips.
void setOuterSizeTwips(QWidget& window, int width, int height);

} // namespace shell
