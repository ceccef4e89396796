#include "sheets/TitleLock.h"

#include "platform/grid/DataGrid.h"

namespace sheets {

namespace {

void setLocked(platform::grid::DataGrid& grid, const TitleLockColumns& columns, int column,
               bool locked)
{
    const int section = columns.sectionOf(column);
    // Every change lays the section out again; a click asks for the same locks over and over.
    if (grid.isColumnLocked(column, section) != locked)
        grid.setColumnLocked(column, locked, section);
}

} // namespace

TitleLockStep titleLockStep(const QVariant& kind, const QVariant& service)
{
    static const QStringList titleKinds = {"_", "-", "T", "G"};
    static const QStringList totalRows = {"Margem", "Total (R-D)", "Total"};
    if (!kind.isNull() && titleKinds.contains(kind.toString()))
        return TitleLockStep::LockTitleColumns;
    if (!service.isNull() && totalRows.contains(service.toString()))
        return TitleLockStep::LockCurrentColumn;
    return TitleLockStep::UnlockCurrentColumn;
}

void applyTitleLock(platform::grid::DataGrid& grid, const TitleLockColumns& columns)
{
    const bool onRow = grid.currentRow() >= 0 && !grid.isAddNewRow(grid.currentRow());
    const TitleLockStep step =
        onRow ? titleLockStep(grid.cellValue(columns.kind), grid.cellValue(columns.service))
              : TitleLockStep::UnlockCurrentColumn;
    const int current = grid.currentColumn();
    switch (step) {
    case TitleLockStep::LockTitleColumns:
        for (int column = columns.firstLocked; column <= columns.lastLocked; ++column)
            setLocked(grid, columns, column, true);
        setLocked(grid, columns, columns.item, true);
        break;
    case TitleLockStep::LockCurrentColumn:
    case TitleLockStep::UnlockCurrentColumn:
        if (current >= 0)
            setLocked(grid, columns, current, step == TitleLockStep::LockCurrentColumn);
        break;
    }
    grid.focusRows();
}

void releaseTitleLocks(platform::grid::DataGrid& grid, const TitleLockColumns& columns)
{
    for (int column = 0; column < grid.columnCount(); ++column)
        setLocked(grid, columns, column, false);
}

} // namespace sheets
