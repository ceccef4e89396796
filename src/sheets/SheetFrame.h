#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <span>

class QAction;
class QLineEdit;
class QMenuBar;
class QToolBar;
class QWidget;

namespace platform::db {
class DataControl;
}

// The frame of a sheet window made from tables: its menus, its toolbar buttons and the boxes of
// its header frame. Every item made is kept by its given name and found again with a checked
// lookup, so a command never reaches through a name the window lacks.
namespace sheets {

// One line of a menu table. A menu lists its items after it; `parent` names the menu an entry
// belongs to, empty for the menus of the menu bar and for an item that acts on the bar itself.
struct MenuEntry {
    enum class Kind { Menu, Item, CheckedItem, Separator };
    const char* parent;
    const char* name;
    const char* text;
    Kind kind = Kind::Item;
    QKeySequence::StandardKey shortcut = QKeySequence::UnknownKey;
};

// A toolbar button: its caption, its key (its given name, and the data its click reports), its
// tip and whether it is enabled before a file is open. An empty key is a blank button.
struct ToolbarButton {
    const char* caption;
    const char* key;
    const char* tip;
    bool enabled;
};

// A box of the header frame under its label, bound to a field of the header row: as text, as a
// date, or by the sheet itself (`Own`). Places and sizes in twips.
struct HeaderBox {
    enum class Binding { Text, Date, Own };
    const char* label;
    const char* name;
    int left;
    int width;
    QString field;
    Binding binding = Binding::Text;
    bool bold = false;
    bool centred = false;
    int maxLength = 0; // 0: the box's own limit
    const char* tip = "";
};

class SheetFrame {
  public:
    // The menus of the table in the menu bar, and the buttons of the table in the toolbar.
    void addMenus(QMenuBar& bar, std::span<const MenuEntry> entries);
    void addToolbarButtons(QToolBar& toolbar, std::span<const ToolbarButton> buttons);
    // The boxes of the table in `frame`, their labels above them, bound to `header` (which names
    // each bound field by its box's label) and disabled until a file is open; in table order.
    QList<QLineEdit*> addHeaderBoxes(QWidget& frame, std::span<const HeaderBox> boxes,
                                     platform::db::DataControl& header);

    // A menu, menu item or toolbar button by its given name; a missing name stops the program
    // with the name, as the fault in the window's tables it is.
    QAction& item(const QString& name) const;
    bool hasItem(const QString& name) const { return items.contains(name); }
    QLineEdit& headerBox(const QString& name) const;
    QList<QString> itemNames() const { return items.keys(); }

  private:
    QAction* keep(QAction* action, const QString& name);

    QHash<QString, QAction*> items;
    QHash<QString, QLineEdit*> boxes;
};

} // namespace sheets
