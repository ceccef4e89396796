/*
 * Builds a sheet window's menus, toolbar buttons and header boxes from tables, and keeps each
 * under its given name so that `item` and `headerBox` can find it later. Menu actions, menu items
 * and keyed buttons all go through `keep` into one hash, so a name must be unique across menus and
 * buttons together. A repeated name or a lookup of a missing name stops the program instead of
 * returning null.
 */
#include "sheets/SheetFrame.h"

#include "platform/binding/FieldBinding.h"
#include "platform/window/Twips.h"
#include "shell/ControlKit.h"
#include "shell/Theme.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolTip>

namespace sheets {

namespace {

using platform::twips;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// The duplicate check runs before the insert, so the first action stored under a name is never
// silently replaced.
QAction* SheetFrame::keep(QAction* action, const QString& name)
{
    if (items.contains(name))
        qFatal("The sheet's tables name %s twice", qPrintable(name));
    action->setObjectName(name);
    items.insert(name, action);
    return action;
}

void SheetFrame::addMenus(QMenuBar& bar, std::span<const MenuEntry> entries)
{
    // The parent menus are looked up only in this local hash, so a table must list each menu
    // before its entries. A menu made by an earlier call is not found here.
    QHash<QString, QMenu*> menus;
    for (const MenuEntry& entry : entries) {
        const QString parentName = text(entry.parent);
        QMenu* parent = parentName.isEmpty() ? nullptr : menus.value(parentName);
        // A non-empty parent that has not been met yet means the table is out of order.
        if (!parentName.isEmpty() && !parent)
            qFatal("The sheet's menu table lists %s before its menu %s", entry.name, entry.parent);
        switch (entry.kind) {
        case MenuEntry::Kind::Menu: {
            QMenu* menu =
                parent ? parent->addMenu(text(entry.text)) : bar.addMenu(text(entry.text));
            menu->setObjectName(text(entry.name));
            keep(menu->menuAction(), text(entry.name));
            menus.insert(text(entry.name), menu);
            break;
        }
        case MenuEntry::Kind::Separator:
            parent->addSeparator();
            break;
        case MenuEntry::Kind::Item:
        case MenuEntry::Kind::CheckedItem: {
            // An item on the bar itself acts on its click.
            QAction* action =
                keep(parent ? parent->addAction(text(entry.text)) : bar.addAction(text(entry.text)),
                     text(entry.name));
            // `UnknownKey` is the table's way of saying the item has no shortcut.
            if (entry.shortcut != QKeySequence::UnknownKey)
                action->setShortcut(entry.shortcut);
            if (entry.kind == MenuEntry::Kind::CheckedItem) {
                action->setCheckable(true);
                // Checked items start ticked; the view commands read this mark as the state the
                // user sees.
                action->setChecked(true);
            }
            break;
        }
        }
    }
}

void SheetFrame::addToolbarButtons(QToolBar& toolbar, std::span<const ToolbarButton> buttons)
{
    for (const ToolbarButton& button : buttons) {
        const QString key = text(button.key);
        QAction* action = toolbar.addAction(text(button.caption));
        // A blank button is not kept, so any number of them can share the empty name without
        // tripping the duplicate check.
        if (key.isEmpty())
            action->setObjectName(key);
        else
            keep(action, key);
        // The click reports the key as the action's data; for a blank button that data is empty.
        action->setData(key);
        action->setToolTip(text(button.tip));
        action->setEnabled(button.enabled);
    }
}

QList<QLineEdit*> SheetFrame::addHeaderBoxes(QWidget& frame, std::span<const HeaderBox> table,
                                             platform::db::DataControl& header)
{
    const QFont labelFont(QStringLiteral("Arial"), 8);
    // Every box shares the background colour of the platform's tooltips.
    const QColor boxColour = QToolTip::palette().color(QPalette::ToolTipBase);
    QList<QLineEdit*> made;
    for (const HeaderBox& spec : table) {
        QLabel* label =
            shell::kit::placedLabel(&frame, QString(), spec.left, 120, text(spec.label), labelFont);
        shell::setTextColour(*label, QColor(0, 0, 64));
        QLineEdit* box = shell::kit::box(&frame, text(spec.name), {}, text(spec.tip));
        box->setGeometry(twips(spec.left), twips(360), twips(spec.width), twips(375));
        QFont font(QStringLiteral("Arial"), spec.bold ? 9 : 8);
        font.setBold(spec.bold);
        box->setFont(font);
        shell::setBackColour(*box, boxColour);
        if (spec.centred)
            box->setAlignment(Qt::AlignCenter);
        if (spec.maxLength > 0)
            box->setMaxLength(spec.maxLength);
        if (spec.binding == HeaderBox::Binding::Date)
            platform::db::FieldBinding::bindDate(box, &header, spec.field);
        else if (spec.binding == HeaderBox::Binding::Text)
            platform::db::FieldBinding::bind(box, &header, spec.field);
        // This runs for any binding, `Own` included, so a box the sheet binds itself still gives
        // its trimmed label as the field's caption.
        if (!spec.field.isEmpty())
            header.setFieldCaption(spec.field, label->text().trimmed());
        box->setEnabled(false);
        // Duplicates are detected by the box's object name, which is taken from the table's name
        // for it.
        if (boxes.contains(box->objectName()))
            qFatal("The sheet's header table names %s twice", spec.name);
        boxes.insert(box->objectName(), box);
        made.append(box);
    }
    return made;
}

QAction& SheetFrame::item(const QString& name) const
{
    QAction* found = items.value(name);
    if (!found)
        qFatal("The sheet has no item named %s", qPrintable(name));
    return *found;
}

QLineEdit& SheetFrame::headerBox(const QString& name) const
{
    QLineEdit* found = boxes.value(name);
    if (!found)
        qFatal("The sheet has no header box named %s", qPrintable(name));
    return *found;
}

} // namespace sheets
