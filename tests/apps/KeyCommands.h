#pragma once

#include <QKeySequence>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QWidget;

// The commands a user without a pointer runs in a window, read from the window itself: each item
// of its menus, each Alt letter of its buttons, toolbar buttons, tabs, frames and labelled boxes
// (on every page of a window of pages, the page shown first), each shortcut of its actions and
// its own shortcuts, and Esc. A command is found again by what the user knows of it in another
// opening of the same window.
struct KeyCommand {
    enum class Way { MenuItem, Keys };
    Way way = Way::Keys;
    // The pages shown first: each set of pages of the window by its given name, and the page.
    QList<QPair<QString, int>> pages;
    QStringList menuPath; // a menu item: the menu's caption, then each item's
    QKeySequence keys;    // keys pressed where the focus is
    QString caption;      // what the user reads on it

    QString name() const;
};

// Every command of `window` reachable by keys as it shows now; a menu's own letter (which opens
// the menu) is not a command but the way to its items.
QList<KeyCommand> keyCommands(QWidget& window);

// The Alt letters of `window` as it shows now, menu titles included.
QList<QKeySequence> altLetters(QWidget& window);

// Runs the command in `window` as the user does: the pages shown by a click on their tabs, then
// the menu item picked (its menus told they are about to show, as opening them does) or the keys
// pressed to the focused widget. False when the window has no such command now, or it is
// disabled.
bool runKeyCommand(QWidget& window, const KeyCommand& command);
