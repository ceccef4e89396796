#include "platform/grid/DataGrid.h"

#include "platform/grid/GridModel.h"
#include "platform/grid/SectionView.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>

namespace platform::grid {

// Tab and Shift+Tab (which the keyboard may send as Backtab), and in a grid whose Tab walks its
// cells Ctrl+Tab and Ctrl+Shift+Tab too; true when the key was the grid's. A grid whose Tab does
// not walk its cells is left whole: the focus never stops in another of its sections, whose
// current cell may lie in a column it does not show.
bool DataGrid::tabKey(const QObject* watched, const QKeyEvent& key)
{
    if (key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab)
        return false;
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const Qt::KeyboardModifiers taken =
        walkingCells ? Qt::ShiftModifier | Qt::ControlModifier : Qt::ShiftModifier;
    if (modifiers & ~taken)
        return false;
    const bool forward = key.key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier);
    if (walkingCells && !(modifiers & Qt::ControlModifier))
        walkCells(watched, forward);
    else
        leaveGrid(forward);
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

// The focus goes to the window's next (or previous) control outside the grid, past the grid's
// other sections, which sit in the focus chain one after another.
void DataGrid::leaveGrid(bool forward)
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

} // namespace platform::grid
