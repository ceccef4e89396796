#include "platform/grid/DataGrid.h"

#include "platform/grid/GridModel.h"
#include "platform/grid/SectionView.h"
#include "platform/window/FocusGuard.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>

#include <utility>

namespace platform::grid {

// Tab and Shift+Tab (which the keyboard may send as Backtab), Ctrl+Tab and Ctrl+Shift+Tab; true
// when the key was the grid's. Tab walks the cells; Ctrl+Tab leaves the grid for a box the user
// types into, never for a button or a check box that the next space would press, nor for
// another of the grid's sections, whose current cell may lie in a column it does not show.
// Where the window has no such box, Ctrl+Tab goes on in the window's Tab order: a user without
// a pointer is never shut in.
bool DataGrid::tabKey(const QObject* watched, const QKeyEvent& key)
{
    if (key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab)
        return false;
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    const bool forward = key.key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier);
    if (!(modifiers & Qt::ControlModifier))
        walkCells(watched, forward);
    else if (!goToNextBox(forward))
        leaveByTabOrder(forward);
    return true;
}

void DataGrid::walkCells(const QObject* table, bool forward)
{
    struct Stop {
        int section;
        int column;
    };
    // The shown cells of a row, section after section, each in its shown column order.
    std::vector<Stop> stops;
    int from = -1;
    const int currentSection = [&] {
        for (int section = 0; section < sectionCount(); ++section)
            if (views[section]->tableAsBuilt() == table)
                return section;
        return -1;
    }();
    for (int section = 0; section < sectionCount(); ++section) {
        if (sections[section].weight <= 0 || !sections[section].focusAllowed)
            continue;
        const QHeaderView* header = views[section]->tableAsBuilt()->horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual) {
            const int column = header->logicalIndex(visual);
            if (header->isSectionHidden(column))
                continue;
            if (section == currentSection && column == currentColumn())
                from = int(stops.size());
            stops.push_back({section, column});
        }
    }
    const int row = selection->currentIndex().row();
    if (stops.empty() || row < 0)
        return;
    int to = from < 0 ? (forward ? 0 : int(stops.size()) - 1) : from + (forward ? 1 : -1);
    int toRow = row;
    if (to >= int(stops.size())) {
        to = 0;
        ++toRow;
    } else if (to < 0) {
        to = int(stops.size()) - 1;
        --toRow;
    }
    if (toRow < 0 || toRow >= gridModel->rowCount())
        return;
    const Stop& stop = stops[to];
    QTableView* target = views[stop.section]->table();
    target->setFocus(Qt::TabFocusReason);
    setCurrentCell(toRow, stop.column);
    target->scrollTo(selection->currentIndex());
}

// Past the grid's other sections, which sit in the focus chain one after another.
void DataGrid::leaveByTabOrder(bool forward)
{
    const QWidget* start = QApplication::focusWidget();
    for (int step = 0; step <= sectionCount(); ++step) {
        if (!focusNextPrevChild(forward))
            return;
        const QWidget* now = QApplication::focusWidget();
        if (!now || now == start || !isAncestorOf(now))
            return;
    }
}

// The next (or previous) box that takes typing, in reading order: line by line from the top of
// the window, each line from the left, and from the first box again past the last; false, the
// focus where it was, when the window has no such box outside the grid.
bool DataGrid::goToNextBox(bool forward)
{
    QWidget* topLevel = window();
    const auto placeOf = [topLevel](const QWidget* widget) {
        const QPoint at = widget->mapTo(topLevel, QPoint());
        return std::pair(at.y(), at.x());
    };
    const auto before = [forward](const auto& one, const auto& other) {
        return forward ? one < other : other < one;
    };
    const auto from = placeOf(this);
    QWidget* next = nullptr;
    QWidget* first = nullptr; // going back, the last box: where the order starts again
    for (QWidget* box : topLevel->findChildren<QWidget*>()) {
        if (box->window() != topLevel || isAncestorOf(box) || !platform::takesTyping(*box))
            continue;
        const auto at = placeOf(box);
        if (before(from, at) && (!next || before(at, placeOf(next))))
            next = box;
        if (!first || before(at, placeOf(first)))
            first = box;
    }
    QWidget* box = next ? next : first;
    if (box)
        box->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return box;
}

} // namespace platform::grid
