#pragma once

class QAction;
class QString;
class QWidget;

namespace platform {

// The menu or menu item named `name` among `owner`'s (a menu bar's, a menu's) children. A
// missing name stops the program with the name, as the fault in the window's menus it is, so
// that opening the window shows a hook, an enable list or a lookup naming no item.
QAction& menuItemNamed(const QWidget& owner, const QString& name);

} // namespace platform
