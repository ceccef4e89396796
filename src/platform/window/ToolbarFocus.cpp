/*
 * Gives every tool button now in the toolbar Tab focus, not focus by click.
 */
#include "platform/window/ToolbarFocus.h"

#include <QToolBar>
#include <QToolButton>

namespace platform {

void reachToolbarByTab(QToolBar& toolbar)
{
    for (auto* button : toolbar.findChildren<QToolButton*>())
        button->setFocusPolicy(Qt::TabFocus);
}

} // namespace platform
