#include "KeyWalk.h"

#include "platform/grid/DataGrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <iterator>

namespace {

bool hasLetter(const QString& caption)
{
    return !QKeySequence::mnemonic(caption).isEmpty();
}

bool isTextBox(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QTextEdit*>(widget);
}

// A panel or a picture the window uses as a button (shell/LabelButton).
bool isLabelButton(const QWidget* widget)
{
    return widget->property("actsAsButton").toBool();
}

bool insideCalendar(const QWidget* widget)
{
    for (const QWidget* part = widget->parentWidget(); part; part = part->parentWidget())
        if (qobject_cast<const QCalendarWidget*>(part))
            return true;
    return false;
}

// A control the user acts on: a box, a button, a list or grid, a tab bar, a month's days; not
// a part that a control is drawn with (a scroll bar, a heading, a calendar's month buttons,
// which its Page Up and Page Down stand for) nor a display that takes no focus, such as a tips
// box or a grid of totals.
bool isControl(const QWidget* widget)
{
    // A toolbar's buttons take no focus, as a desktop's: their commands are the menus' items.
    if (qobject_cast<const QToolButton*>(widget) &&
        qobject_cast<const QToolBar*>(widget->parentWidget()))
        return false;
    if (qobject_cast<const QScrollBar*>(widget) || qobject_cast<const QHeaderView*>(widget) ||
        qobject_cast<const QCalendarWidget*>(widget))
        return false;
    if (insideCalendar(widget))
        return qobject_cast<const QAbstractItemView*>(widget);
    if (isLabelButton(widget))
        return true;
    if (widget->focusPolicy() == Qt::NoFocus && !qobject_cast<const QAbstractButton*>(widget))
        return false;
    return qobject_cast<const QAbstractButton*>(widget) || isTextBox(widget) ||
           qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QTabBar*>(widget) ||
           (widget->focusPolicy() & Qt::TabFocus);
}

// The caption whose underlined letter runs the control with Alt, if any.
QString captionOf(const QWidget* control)
{
    if (const auto* button = qobject_cast<const QToolButton*>(control);
        button && button->defaultAction())
        return button->defaultAction()->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(control); label && isLabelButton(control))
        return label->text();
    return {};
}

// A key of its own runs the button: F1 for a "?" button, Alt with Page Up for a navigator's
// (platform::runByKey).
bool hasShortcut(const QWidget* control)
{
    return !control->property("runByKey").toString().isEmpty();
}

QString described(const QWidget* control)
{
    QString text = captionOf(control);
    if (text.isEmpty())
        if (const auto* box = qobject_cast<const QLineEdit*>(control))
            text = box->text().left(20);
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(control->metaObject()->className()), control->objectName(), text);
}

void pressTab(Qt::KeyboardModifiers modifiers)
{
    QWidget* focused = QApplication::focusWidget();
    if (focused)
        QTest::keyClick(focused, Qt::Key_Tab, modifiers);
}

// Tab (Shift+Tab going back), a few times over where a control walks its own parts with it (a
// date's day, month and year, a grid's cells), then with Ctrl; false when none moved the focus.
bool tabOn(bool forward = true)
{
    const Qt::KeyboardModifiers back = forward ? Qt::NoModifier : Qt::ShiftModifier;
    const QWidget* before = QApplication::focusWidget();
    for (int tabs = 0; tabs < 4 && QApplication::focusWidget() == before; ++tabs)
        pressTab(back);
    if (QApplication::focusWidget() == before)
        pressTab(Qt::ControlModifier | back);
    return QApplication::focusWidget() != before;
}

// A radio button of a group the arrows walk, once Tab reached one of them, or a section of a
// data grid, whose cells Tab walks from section to section, once Tab reached the grid. A
// navigator's moves are the arrows and Ctrl+Home and Ctrl+End of the grid it moves: its buttons
// are reached with a grid. A key leaves a grid only for a box that takes typing, so no key
// reaches a navigator that lies between two grids in the Tab order.
bool reachedWithItsGroup(const QWidget* control, const QSet<const QWidget*>& reached)
{
    const QWidget* holder = control->parentWidget();
    if (holder && (holder->inherits("platform::db::DataNavigator") ||
                   holder->inherits("platform::workbook::SheetNavigator")))
        return std::any_of(reached.cbegin(), reached.cend(), [](const QWidget* part) {
            return qobject_cast<const platform::grid::DataGrid*>(part);
        });
    for (const QWidget* part = control->parentWidget(); part; part = part->parentWidget())
        if (qobject_cast<const platform::grid::DataGrid*>(part))
            return reached.contains(part);
    if (!qobject_cast<const QRadioButton*>(control))
        return false;
    for (const QWidget* other : control->parentWidget()->findChildren<QRadioButton*>(
             QString(), Qt::FindDirectChildrenOnly))
        if (reached.contains(other))
            return true;
    return false;
}

// Each menu's own items, submenus apart.
QStringList menuLetterFaults(const QString& name, const QMenu& menu)
{
    QStringList captions;
    QStringList faults;
    for (const QAction* item : menu.actions()) {
        if (!item->isVisible() || item->isSeparator())
            continue;
        captions.append(item->text());
        if (const QMenu* submenu = item->menu())
            faults.append(menuLetterFaults(name + QStringLiteral(" > ") + item->text(), *submenu));
    }
    faults.append(sharedLetters(name + QStringLiteral(" > ") + menu.title(), captions));
    return faults;
}

// The letters of every other page of each set of pages in `root`, each page shown in its turn
// with the window's menus, buttons and tabs; the pages shown before are shown again.
QStringList pageLetterFaults(QWidget& root, const QString& name)
{
    QStringList faults;
    for (QTabWidget* pages : root.findChildren<QTabWidget*>()) {
        if (!pages->isVisible())
            continue;
        const int shown = pages->currentIndex();
        for (int page = 0; page < pages->count(); ++page) {
            if (page == shown || !pages->isTabEnabled(page))
                continue;
            pages->setCurrentIndex(page);
            faults.append(sharedLetters(name + QStringLiteral(" > ") + pages->tabText(page),
                                        commandCaptions(root)));
        }
        pages->setCurrentIndex(shown);
    }
    return faults;
}

// A command's caption as a menu item and a toolbar button may both show it: without the letter's
// mark, the ellipsis and the spaces around it, in any case.
QString bareCaption(const QString& caption)
{
    QString bare = caption;
    bare.remove(u'&').remove(QStringLiteral("...")).remove(QChar(0x2026));
    return bare.trimmed().toCaseFolded();
}

void collectMenuItems(const QMenu& menu, QList<const QAction*>& items)
{
    for (const QAction* item : menu.actions()) {
        if (item->isSeparator())
            continue;
        items.append(item);
        if (const QMenu* submenu = item->menu())
            collectMenuItems(*submenu, items);
    }
}

QSet<QString> menuCaptionsOf(const QWidget& window, QList<const QAction*>* items = nullptr)
{
    QList<const QAction*> menuItems;
    for (const auto* menus : window.findChildren<QMenuBar*>())
        for (const QAction* menu : menus->actions())
            if (menu->menu())
                collectMenuItems(*menu->menu(), menuItems);
            else
                menuItems.append(menu);
    QSet<QString> captions;
    for (const QAction* item : std::as_const(menuItems))
        captions.insert(bareCaption(item->text()));
    if (items)
        *items = menuItems;
    return captions;
}

} // namespace

QStringList toolbarFaults(const QWidget& window, const QString& name, QStringList& withoutMenuItem)
{
    QList<const QAction*> menuItems;
    const QSet<QString> menuCaptions = menuCaptionsOf(window, &menuItems);
    QStringList faults;
    for (const auto* toolbar : window.findChildren<QToolBar*>()) {
        for (const auto* button : toolbar->findChildren<QToolButton*>())
            if (button->focusPolicy() != Qt::NoFocus && button->parentWidget() == toolbar)
                faults.append(name + QStringLiteral(": the keyboard focus reaches ") +
                              described(button));
        for (QAction* command : toolbar->actions()) {
            if (command->isSeparator() || bareCaption(command->text()).isEmpty() ||
                !qobject_cast<QToolButton*>(toolbar->widgetForAction(command)))
                continue;
            const auto namesIt = [&command](const QString& menuCaption) {
                const QString caption = bareCaption(command->text());
                return menuCaption.contains(caption) ||
                       menuCaption == bareCaption(command->toolTip());
            };
            if (hasLetter(command->text()) || menuItems.contains(command) ||
                std::any_of(menuCaptions.cbegin(), menuCaptions.cend(), namesIt))
                continue;
            withoutMenuItem.append(name + QStringLiteral(": ") + toolbar->objectName() +
                                   QStringLiteral(" ") + command->text());
        }
    }
    return faults;
}

bool tabTo(const QWidget* target, int keys)
{
    for (int key = 0; key < keys && QApplication::focusWidget() != target; ++key)
        if (!tabOn())
            return false;
    return QApplication::focusWidget() == target;
}

QStringList commandCaptions(const QWidget& window)
{
    QStringList captions;
    // A toolbar's buttons show their commands' captions without the letter's mark.
    for (const auto* button : window.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&window) && !qobject_cast<QToolBar*>(button->parentWidget()))
            captions.append(button->text());
    for (const auto* toolbar : window.findChildren<QToolBar*>())
        if (toolbar->isVisibleTo(&window))
            for (const QAction* command : toolbar->actions())
                if (command->isVisible())
                    captions.append(command->text());
    for (const auto* menus : window.findChildren<QMenuBar*>())
        if (menus->isVisibleTo(&window))
            for (const QAction* menu : menus->actions())
                if (menu->isVisible())
                    captions.append(menu->text());
    for (const auto* tabs : window.findChildren<QTabBar*>())
        if (tabs->isVisibleTo(&window))
            for (int tab = 0; tab < tabs->count(); ++tab)
                if (tabs->isTabVisible(tab))
                    captions.append(tabs->tabText(tab));
    for (const auto* frame : window.findChildren<QGroupBox*>())
        if (frame->isVisibleTo(&window))
            captions.append(frame->title());
    for (const auto* label : window.findChildren<QLabel*>())
        if (label->buddy() && label->isVisibleTo(&window))
            captions.append(label->text());
    return captions;
}

QStringList sharedLetters(const QString& name, const QStringList& captions)
{
    QMap<QString, QStringList> byLetter;
    for (const QString& caption : captions) {
        const QKeySequence letter = QKeySequence::mnemonic(caption);
        if (!letter.isEmpty())
            byLetter[letter.toString()].append(caption);
    }
    QStringList shared;
    for (auto letter = byLetter.cbegin(); letter != byLetter.cend(); ++letter)
        if (letter.value().size() > 1)
            shared.append(name + QStringLiteral(": ") + letter.key() + QStringLiteral(": ") +
                          letter.value().join(QStringLiteral(", ")));
    return shared;
}

QStringList keyWalkFaults(QWidget& root, const QString& name)
{
    QStringList faults = sharedLetters(name, commandCaptions(root));
    for (const auto* menus : root.findChildren<QMenuBar*>())
        if (menus->isVisibleTo(&root))
            for (const QAction* menu : menus->actions())
                if (menu->isVisible() && menu->menu())
                    faults.append(menuLetterFaults(name, *menu->menu()));
    faults.append(pageLetterFaults(root, name));

    QList<QWidget*> controls;
    for (QWidget* widget : root.findChildren<QWidget*>())
        if (widget->isVisible() && widget->isEnabled() && widget->window() == root.window() &&
            isControl(widget))
            controls.append(widget);
    // A button takes no focus: its letter, its key or a menu item of the same caption runs it.
    const QSet<QString> menuCaptions = menuCaptionsOf(*root.window());
    QSet<const QWidget*> lettered;
    for (const QWidget* control : std::as_const(controls))
        if (hasLetter(captionOf(control)) || hasShortcut(control) ||
            (!captionOf(control).isEmpty() &&
             menuCaptions.contains(bareCaption(captionOf(control)))))
            lettered.insert(control);
    for (const auto* label : root.findChildren<QLabel*>())
        if (label->buddy() && label->isVisible() && hasLetter(label->text()))
            lettered.insert(label->buddy());

    const auto inside = [&root](const QWidget* widget) {
        return widget && (widget == &root || root.isAncestorOf(widget));
    };
    QList<QWidget*> focusable;
    std::copy_if(controls.cbegin(), controls.cend(), std::back_inserter(focusable),
                 [](const QWidget* control) { return control->focusPolicy() & Qt::TabFocus; });
    // Round from where the focus stands, or from the first control, until it comes back there,
    // and round the other way. A key leaves a grid for a box that takes typing, in reading order,
    // past the controls between them in the Tab order, which Shift+Tab from that box reaches:
    // each way ends where it comes back to a control it passed.
    if (!inside(QApplication::focusWidget()) && !focusable.isEmpty())
        focusable.first()->setFocus(Qt::TabFocusReason);
    QSet<const QWidget*> reached;
    QWidget* start = QApplication::focusWidget();
    for (const bool forward : {true, false}) {
        if (!start)
            break;
        start->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        QSet<const QWidget*> passed;
        for (int step = 0; step < 4 * controls.size() + 8; ++step) {
            QWidget* before = QApplication::focusWidget();
            if (!inside(before) || passed.contains(before))
                break;
            passed.insert(before);
            for (const QWidget* part = before; part && part != &root; part = part->parentWidget())
                reached.insert(part);
            if (!tabOn(forward)) {
                if (focusable.size() > 1)
                    faults.append(name + QStringLiteral(": Tab stays in ") + described(before));
                break;
            }
        }
    }
    for (const QWidget* control : std::as_const(controls)) {
        const QWidget* proxy = control->focusProxy() ? control->focusProxy() : control;
        if (!reached.contains(control) && !reached.contains(proxy) && !lettered.contains(control) &&
            !reachedWithItsGroup(control, reached))
            faults.append(name + QStringLiteral(": keys never reach ") + described(control));
    }
    return faults;
}
