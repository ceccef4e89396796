/*
 * Focuses the box with a Tab reason, then selects all its text itself.
 */
#include "platform/window/FocusToRetype.h"

#include <QLineEdit>

namespace platform {

void focusToRetype(QLineEdit& box)
{
    box.setFocus(Qt::TabFocusReason);
    box.selectAll();
}

} // namespace platform
