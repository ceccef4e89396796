/*
 * Walks from a widget up to its window, treating a hidden page of a QTabWidget as reachable, and
 * selects each such page from the outermost inwards.
 */
#include "platform/window/TabsHolding.h"

#include <QList>
#include <QStackedWidget>
#include <QTabWidget>

namespace platform {

namespace {

// The tabs whose page the widget is, when it is one.
QTabWidget* tabsOfPage(const QWidget& page)
{
    const auto* stack = qobject_cast<const QStackedWidget*>(page.parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    // indexOf confirms that a widget in the tabs' stack really is one of its pages.
    return tabs && tabs->indexOf(&page) >= 0 ? tabs : nullptr;
}

} // namespace

bool shownOnceTabsAre(const QWidget& widget)
{
    for (const QWidget* inside = &widget; !inside->isWindow(); inside = inside->parentWidget()) {
        // Any other hidden widget on the way blocks it, whatever tab is current.
        if (inside->isHidden() && !tabsOfPage(*inside))
            return false;
    }
    return widget.window()->isVisible();
}

void showTabsHolding(QWidget& widget)
{
    QList<QWidget*> pages;
    // Prepending puts the outermost page first, so an inner tab is switched only once its outer
    // page is current.
    for (QWidget* inside = &widget; !inside->isWindow(); inside = inside->parentWidget())
        pages.prepend(inside);
    for (QWidget* page : pages) {
        if (QTabWidget* tabs = tabsOfPage(*page))
            tabs->setCurrentWidget(page);
    }
}

} // namespace platform
