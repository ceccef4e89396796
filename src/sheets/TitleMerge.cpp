#include "sheets/TitleMerge.h"

#include "platform/grid/DataGrid.h"

namespace sheets {

void setTitleMerge(platform::grid::DataGrid& grid, const TitleColumns& columns, MergeSet set,
                   bool merged)
{
    const auto setColumn = [&grid, merged](int column) {
        // Every change lays the section out again; clicks ask for the same state over and over.
        if (grid.isColumnMerged(column) != merged)
            grid.setColumnMerged(column, merged);
    };
    if (set == MergeSet::Full)
        setColumn(columns.services);
    setColumn(columns.item);
    setColumn(columns.unit);
}

} // namespace sheets
