/*
 * Finds the commands a window offers to the keyboard and runs them as a user would. keyCommands
 * walks the menu bars recursively for items, then reads Alt letters from captions on the window
 * and on every other page of its named tab widgets, then adds the remaining shortcuts and Esc.
 * Each result records the pages to show first. runKeyCommand brings those pages forward by
 * clicking their tabs, then either presses the keys at the focus or walks the menu path by
 * caption, so a command found in one opening can be run in another. altLetters lists the
 * mnemonics, menu titles included.
 */
#include "KeyCommands.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

namespace {

// Only a single chord of exactly Alt plus a letter A to Z counts; Alt+Shift+A or Ctrl+A does not.
bool isAltLetter(const QKeySequence& keys)
{
    if (keys.count() != 1)
        return false;
    const QKeyCombination key = keys[0];
    return key.keyboardModifiers() == Qt::AltModifier && key.key() >= Qt::Key_A &&
           key.key() <= Qt::Key_Z;
}

// Depth first: a submenu adds its caption to the path and yields no command of its own. Items are
// all recorded, submenu entries too, so that keyCommands skips their shortcuts; hidden, separator
// and captionless items are skipped along with anything beneath them.
void collectItems(QMenu& menu, const QStringList& path, QList<KeyCommand>& commands,
                  QSet<const QAction*>& items)
{
    for (QAction* item : menu.actions()) {
        if (item->isSeparator() || !item->isVisible() || item->text().isEmpty())
            continue;
        items.insert(item);
        const QStringList itemPath = path + QStringList{item->text()};
        if (QMenu* submenu = item->menu()) {
            collectItems(*submenu, itemPath, commands, items);
            continue;
        }
        KeyCommand command;
        command.way = KeyCommand::Way::MenuItem;
        command.menuPath = itemPath;
        // A path {"File", "Open"} reads "File > Open".
        command.caption = itemPath.join(QStringLiteral(" > "));
        commands << command;
    }
}

QList<QMenuBar*> shownMenuBars(QWidget& window)
{
    QList<QMenuBar*> bars;
    // isVisibleTo judges against the window rather than the screen, so the answer holds while the
    // window itself is hidden.
    for (QMenuBar* bar : window.findChildren<QMenuBar*>())
        if (bar->isVisibleTo(&window))
            bars << bar;
    return bars;
}

// The captions whose letters run something under `area` (the window, or one of its pages), as
// it shows now: buttons, toolbar buttons, tabs, frames and labels of boxes (a panel is its own
// label's box); with the menus' titles where asked.
QStringList letteredCaptions(QWidget& window, QWidget& area, bool menuTitles)
{
    QStringList captions;
    const auto shown = [&window](const QWidget* widget) { return widget->isVisibleTo(&window); };
    // Buttons inside a toolbar are skipped here, since the toolbar's actions supply their captions
    // below.
    for (const QAbstractButton* button : area.findChildren<QAbstractButton*>())
        if (shown(button) && !qobject_cast<QToolBar*>(button->parentWidget()))
            captions << button->text();
    for (const QToolBar* toolbar : area.findChildren<QToolBar*>())
        if (shown(toolbar))
            for (const QAction* command : toolbar->actions())
                if (command->isVisible())
                    captions << command->text();
    for (const QTabBar* tabs : area.findChildren<QTabBar*>())
        if (shown(tabs))
            for (int tab = 0; tab < tabs->count(); ++tab)
                if (tabs->isTabVisible(tab))
                    captions << tabs->tabText(tab);
    for (const QGroupBox* frame : area.findChildren<QGroupBox*>())
        if (shown(frame))
            captions << frame->title();
    // Only labels with a buddy are taken, since only those move the focus with their letter.
    for (const QLabel* label : area.findChildren<QLabel*>())
        if (label->buddy() && shown(label))
            captions << label->text();
    if (menuTitles)
        for (QMenuBar* bar : shownMenuBars(window))
            for (const QAction* menu : bar->actions())
                if (menu->isVisible())
                    captions << menu->text();
    return captions;
}

// One command per letter the captions hold, the first caption naming it.
void addLetters(const QStringList& captions, const QList<QPair<QString, int>>& pages,
                QList<KeyCommand>& commands)
{
    // The first caption wins each letter: "&Save" then "&Search" both give Alt+S, and only "Save"
    // is kept. The set lives for one call, so the same letter on two pages makes two commands.
    QSet<QKeySequence> seen;
    for (const QString& caption : captions) {
        const QKeySequence letter = QKeySequence::mnemonic(caption);
        if (letter.isEmpty() || seen.contains(letter))
            continue;
        seen.insert(letter);
        KeyCommand command;
        command.pages = pages;
        command.keys = letter;
        command.caption = QString(caption).remove(u'&');
        commands << command;
    }
}

// The first action whose text matches exactly is reported through `item`, null when none matches;
// the menu returned is null for a plain item.
QMenu* menuNamed(const QList<QAction*>& actions, const QString& caption, QAction** item)
{
    for (QAction* action : actions) {
        if (action->text() != caption)
            continue;
        *item = action;
        return action->menu();
    }
    *item = nullptr;
    return nullptr;
}

// Pages are shown in order, each by a click at the centre of its tab. Fails when the named tab
// widget is missing or hidden, the page is out of range or disabled, or the click did not switch
// to it.
bool showPages(QWidget& window, const QList<QPair<QString, int>>& pages)
{
    for (const auto& [name, page] : pages) {
        auto* tabs = window.findChild<QTabWidget*>(name);
        if (!tabs || !tabs->isVisible() || page >= tabs->count() || !tabs->isTabEnabled(page))
            return false;
        if (tabs->currentIndex() != page)
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                              tabs->tabBar()->tabRect(page).center());
        if (tabs->currentIndex() != page)
            return false;
    }
    return true;
}

} // namespace

// Pages {("tabs", 2)}, keys Alt+S and caption "Save" give "page 2 of tabs, Alt+S (Save)".
QString KeyCommand::name() const
{
    QString where;
    for (const auto& [tabs, page] : pages)
        where += QStringLiteral("page %1 of %2, ").arg(page).arg(tabs);
    if (way == Way::MenuItem)
        return where + QStringLiteral("menu ") + caption;
    return where + keys.toString() +
           (caption.isEmpty() ? QString() : QStringLiteral(" (") + caption + u')');
}

QList<KeyCommand> keyCommands(QWidget& window)
{
    QList<KeyCommand> commands;
    QSet<const QAction*> menuItems;
    // Only visible menus that hold a submenu are walked; menuItems collects their actions.
    for (QMenuBar* bar : shownMenuBars(window))
        for (QAction* menu : bar->actions())
            if (menu->isVisible() && menu->menu())
                collectItems(*menu->menu(), {menu->text()}, commands, menuItems);

    // Menu titles are left out here, since their letters open menus instead of running anything.
    addLetters(letteredCaptions(window, window, false), {}, commands);
    // Only named tab widgets are taken, because showPages finds them by object name. The page
    // shown at first is skipped, as its captions were read in the pass above; every other enabled
    // page is shown in turn so its widgets count as visible, and the first page is shown again at
    // the end.
    for (QTabWidget* pages : window.findChildren<QTabWidget*>()) {
        if (!pages->isVisibleTo(&window) || pages->objectName().isEmpty())
            continue;
        const int first = pages->currentIndex();
        for (int page = 0; page < pages->count(); ++page) {
            if (page == first || !pages->isTabEnabled(page))
                continue;
            pages->setCurrentIndex(page);
            addLetters(letteredCaptions(window, *pages->widget(page), false),
                       {{pages->objectName(), page}}, commands);
        }
        pages->setCurrentIndex(first);
    }

    // Shortcuts of menu items are skipped, since those items are already commands; the set drops
    // duplicates, and Esc is always added.
    QSet<QKeySequence> shortcuts;
    for (const QAction* action : window.findChildren<QAction*>())
        if (!menuItems.contains(action))
            for (const QKeySequence& keys : action->shortcuts())
                shortcuts.insert(keys);
    for (const QShortcut* shortcut : window.findChildren<QShortcut*>())
        shortcuts.insert(shortcut->key());
    shortcuts.insert(QKeySequence(Qt::Key_Escape));
    QList<QKeySequence> sorted(shortcuts.cbegin(), shortcuts.cend());
    // Sorted so that each opening of the window lists its commands in the same order.
    std::sort(sorted.begin(), sorted.end());
    for (const QKeySequence& keys : std::as_const(sorted)) {
        // Alt letters are skipped here, having come from captions already or being the letters
        // that open menus.
        if (keys.isEmpty() || isAltLetter(keys))
            continue;
        KeyCommand command;
        command.keys = keys;
        commands << command;
    }
    return commands;
}

QList<QKeySequence> altLetters(QWidget& window)
{
    QList<QKeySequence> letters;
    // Menu titles included; each letter is kept once, in the order the captions come.
    for (const QString& caption : letteredCaptions(window, window, true)) {
        const QKeySequence letter = QKeySequence::mnemonic(caption);
        if (!letter.isEmpty() && !letters.contains(letter))
            letters << letter;
    }
    return letters;
}

bool runKeyCommand(QWidget& window, const KeyCommand& command)
{
    if (!showPages(window, command.pages))
        return false;
    // Keys go to the focused widget, or to the window when nothing has focus.
    if (command.way == KeyCommand::Way::Keys) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keySequence(focused ? focused : &window, command.keys);
        return true;
    }
    QList<QAction*> actions;
    for (QMenuBar* bar : shownMenuBars(window))
        actions << bar->actions();
    QAction* item = nullptr;
    // Each caption is looked up among the actions reached so far, and the walk stops at the first
    // plain item. A path such as {"File", "Open", "X"}, where Open is a plain item, then fails the
    // check below because the item's text is not "X".
    for (const QString& caption : command.menuPath) {
        QMenu* menu = menuNamed(actions, caption, &item);
        if (!item || !item->isVisible())
            return false;
        if (!menu)
            break;
        // Emits the menu's aboutToShow signal, so a menu that fills itself on that signal has its
        // items before they are searched.
        QMetaObject::invokeMethod(menu, "aboutToShow");
        actions = menu->actions();
    }
    if (!item || item->menu() || !item->isEnabled() || item->text() != command.menuPath.last())
        return false;
    // The item is triggered directly; no menu is ever opened on screen.
    item->trigger();
    return true;
}
