/*
 * Finds a named action anywhere below a widget, aborting the program when none matches.
 */
#include "platform/window/MenuItems.h"

#include <QAction>
#include <QWidget>

namespace platform {

QAction& menuItemNamed(const QWidget& owner, const QString& name)
{
    auto* found = owner.findChild<QAction*>(name);
    // qFatal never returns, so the null is never dereferenced.
    if (!found)
        qFatal("%s has no menu item named %s", qPrintable(owner.window()->objectName()),
               qPrintable(name));
    return *found;
}

} // namespace platform
