#pragma once

#include <QVariant>

#include <functional>

namespace platform::grid {
class DataGrid;
}

// The title lock of an activity sheet: with its option set, a cell chosen on a title row makes
// the period columns and Item read-only on every row, and a cell chosen on a row of totals makes
// its own column read-only; any other cell frees its column again. Locks belong to columns, not
// cells, and last until the lock frees them or the sheet's edit mode changes.
namespace sheets {

enum class TitleLockStep { LockTitleColumns, LockCurrentColumn, UnlockCurrentColumn };

// By the current row's kind (exactly "_", "-", "T" or "G": the whole value, so "XT" is drawn as
// a title but not locked as one) and its service (exactly "Margem", "Total (R-D)" or "Total").
// A missing value is neither.
TitleLockStep titleLockStep(const QVariant& kind, const QVariant& service);

// Where a sheet's grid keeps what the lock reads and locks.
struct TitleLockColumns {
    int kind;
    int service;
    int item;
    int firstLocked; // the period columns, firstLocked to lastLocked
    int lastLocked;
    std::function<int(int column)> sectionOf; // the section that shows a column
};

// Reads the current row, locks or unlocks, and gives the grid's rows the focus.
void applyTitleLock(platform::grid::DataGrid& grid, const TitleLockColumns& columns);
// Frees every column the lock can have locked.
void releaseTitleLocks(platform::grid::DataGrid& grid, const TitleLockColumns& columns);

} // namespace sheets
