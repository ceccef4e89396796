/*
 * The width left after the margins, clamped at zero, sets how much text shows; the tip is cleared
 * whenever nothing was cut.
 */
#include "platform/window/ElidedText.h"

#include <QLabel>

#include <algorithm>

namespace platform {

void showElided(QLabel& label, const QString& text)
{
    const int room = label.contentsRect().width() - 2 * label.margin();
    const QString shown = label.fontMetrics().elidedText(text, Qt::ElideMiddle, std::max(room, 0));
    label.setText(shown);
    label.setToolTip(shown == text ? QString() : text);
}

} // namespace platform
