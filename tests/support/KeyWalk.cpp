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
    if (qobject_cast<const QScrollBar*>(widget) || qobject_cast<const QHeaderView*>(widget) ||
        qobject_cast<const QCalendarWidget*>(widget))
        return false;
    if (insideCalendar(widget))
        return qobject_cast<const QAbstractItemView*>(widget);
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
    return {};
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

// Tab, a few times over where a control walks its own parts with it (a date's day, month and
// year), then Ctrl+Tab; false when none moved the focus.
bool tabOn()
{
    const QWidget* before = QApplication::focusWidget();
    for (int tabs = 0; tabs < 4 && QApplication::focusWidget() == before; ++tabs)
        pressTab(Qt::NoModifier);
    if (QApplication::focusWidget() == before)
        pressTab(Qt::ControlModifier);
    return QApplication::focusWidget() != before;
}

// A radio button of a group the arrows walk, once Tab reached one of them, or a section of a
// data grid, whose cells Tab walks from section to section, once Tab reached the grid.
bool reachedWithItsGroup(const QWidget* control, const QSet<const QWidget*>& reached)
{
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

} // namespace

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
    QSet<const QWidget*> lettered;
    for (const QWidget* control : std::as_const(controls))
        if (hasLetter(captionOf(control)))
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
    // Round from where the focus stands, or from the first control, until it comes back there.
    if (!inside(QApplication::focusWidget()) && !focusable.isEmpty())
        focusable.first()->setFocus(Qt::TabFocusReason);
    QSet<const QWidget*> reached;
    const QWidget* start = QApplication::focusWidget();
    for (int step = 0; start && step < 4 * controls.size() + 8; ++step) {
        QWidget* before = QApplication::focusWidget();
        if (!inside(before))
            break;
        for (const QWidget* part = before; part && part != &root; part = part->parentWidget())
            reached.insert(part);
        if (!tabOn()) {
            if (focusable.size() > 1)
                faults.append(name + QStringLiteral(": Tab stays in ") + described(before));
            break;
        }
        if (QApplication::focusWidget() == start)
            break;
    }
    for (const QWidget* control : std::as_const(controls)) {
        const QWidget* proxy = control->focusProxy() ? control->focusProxy() : control;
        if (!reached.contains(control) && !reached.contains(proxy) && !lettered.contains(control) &&
            !reachedWithItsGroup(control, reached))
            faults.append(name + QStringLiteral(": keys never reach ") + described(control));
    }
    return faults;
}
