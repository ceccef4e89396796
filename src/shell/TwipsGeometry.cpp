/*
 * Converts between twips and pixels for placing controls and sizing windows by their outer frame.
 */
#include "shell/TwipsGeometry.h"

#include "platform/window/Twips.h"

#include <QWidget>
#include <algorithm>

namespace shell {

using platform::toTwips;
using platform::twips;

void setGeometryTwips(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

void setGeometryTwips(QWidget* control, const QRect& twips)
{
    setGeometryTwips(control, twips.x(), twips.y(), twips.width(), twips.height());
}

QSize outerSizeTwips(const QWidget& window)
{
    // Measured from the frame geometry, so the title bar and borders are included.
    return {toTwips(window.frameGeometry().width()), toTwips(window.frameGeometry().height())};
}

void setOuterSizeTwips(QWidget& window, int width, int height)
{
    // The frame's thickness in pixels is the frame size minus the client size; it is taken off the
    // target so the client size gives the wanted outer size, clamped at 0.
    const QSize frame = window.frameGeometry().size() - window.size();
    window.resize(std::max(0, twips(width) - frame.width()),
                  std::max(0, twips(height) - frame.height()));
}

} // namespace shell
