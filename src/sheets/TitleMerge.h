#pragma once

namespace platform::grid {
class DataGrid;
}

// The merges of an activity sheet's title columns: the planned and the realized row of an
// activity repeat its Item, Serviços and Un, and a merged column shows each run of equal
// neighbouring cells as one. The sheet lifts merges around edits made directly in the grid, so
// that the row being edited shows its own cells apart from its neighbours'.
namespace sheets {

// The title columns of an activity sheet's grid, all in its first section.
struct TitleColumns {
    int item;
    int services;
    int unit;
};

enum class MergeSet {
    Full, // Item, Serviços and Un
    Short // Item and Un: Serviços keeps its state
};

void setTitleMerge(platform::grid::DataGrid& grid, const TitleColumns& columns, MergeSet set,
                   bool merged);

} // namespace sheets
