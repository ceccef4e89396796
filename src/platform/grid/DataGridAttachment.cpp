#include "platform/grid/DataGrid.h"

#include "platform/grid/GridDelegate.h"
#include "platform/grid/SectionView.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QTableView>

// A section holds the rows only while it is in view: a grid of many sections, most of them out
// of sight in a scrolling area, lays out and paints the rows of those a user can see.

namespace platform::grid {

void DataGrid::attachSections()
{
    if (sectionsAttached)
        return;
    sectionsAttached = true;
    {
        QScopedValueRollback guard(changingModels, true);
        for (SectionView* view : views)
            view->detach(headings);
    }
    // The columns' widths and visibility were kept while the headers had no columns to take them.
    applyAllSections();
    attachSectionsInView();
    scrollToCurrentCell();
}

void DataGrid::attachSection(int section)
{
    attachSections();
    SectionView* view = views.at(section);
    if (view->isAttached())
        return;
    const bool missedMove = view->missedCurrentMove();
    {
        QScopedValueRollback guard(changingModels, true);
        view->attach(gridModel, selection);
    }
    if (missedMove && selection->currentIndex().isValid()) {
        // Sideways, the table shows the current cell, as the sections that held the rows did
        // when it moved; its rows go where the others show theirs.
        QScopedValueRollback guard(scrollingRows, true);
        view->tableAsBuilt()->scrollTo(selection->currentIndex());
    }
    syncVerticalScroll(topRow);
    if (!detachPending) {
        detachPending = true;
        QMetaObject::invokeMethod(this, &DataGrid::detachSectionsOutOfView, Qt::QueuedConnection);
    }
}

// Checked whenever a section or a widget holding the grid moves, is resized or shows, so that a
// section has its rows before it paints; giving them up waits for the event loop, as a layout
// may move a section out of view and back before it is done.
void DataGrid::attachSectionsInView()
{
    if (changingModels)
        return;
    if (!sectionsAttached) {
        attachSections();
        return;
    }
    for (int section = 0; section < sectionCount(); ++section) {
        if (!views[section]->isAttached() && needsRows(section))
            attachSection(section);
    }
}

// The section with the grid's vertical scroll bar keeps the rows wherever it is: the bar, shown
// as the rows need it, narrows the section's columns, and with them whether the sections scroll
// sideways, which they do all together.
bool DataGrid::needsRows(int section) const
{
    return section == scrollBarSection || isSectionInView(section);
}

// Within the window, and not cut off by a scrolling area or any other widget holding the grid.
bool DataGrid::isSectionInView(int section) const
{
    const QWidget* widget = views[section];
    if (!widget->isVisible())
        return false;
    QRect shown = widget->rect();
    while (!shown.isEmpty() && !widget->isWindow()) {
        shown.translate(widget->pos());
        widget = widget->parentWidget();
        shown &= widget->rect();
    }
    return !shown.isEmpty();
}

// A section keeps its rows while it holds the focus (an open cell editor with it), and in a grid
// not shown, where nothing is in view, until it shows.
void DataGrid::detachSectionsOutOfView()
{
    detachPending = false;
    if (!isVisible())
        return;
    const QWidget* focused = QApplication::focusWidget();
    for (int section = 0; section < sectionCount(); ++section) {
        SectionView* view = views[section];
        if (!view->isAttached() || needsRows(section) || (focused && view->isAncestorOf(focused)) ||
            view->delegate()->editor())
            continue;
        QScopedValueRollback guard(changingModels, true);
        view->detach(headings);
    }
}

// The grid itself too: a scrolling area moves the widget it scrolls, which may be the grid.
void DataGrid::watchAncestors()
{
    for (QWidget* holder = this; holder; holder = holder->parentWidget())
        holder->installEventFilter(this);
}

} // namespace platform::grid
