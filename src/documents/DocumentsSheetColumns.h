#pragma once

#include "platform/grid/GridColumn.h"

#include <vector>

namespace platform::db {
class DataControl;
}

namespace documents {

// The 42 columns of the documents sheet over Docs: captions, editor limits, cell buttons, value
// lists, the yes/no column, short dates, and the drop-downs that list the sheet's own rows,
// read as they open. Widths are in pixels, each column's own section's.
std::vector<platform::grid::GridColumn> documentColumns(const platform::db::DataControl& rows);

// A column's width in twips in section 0, where the one-section layout shows every column.
int treeSectionWidth(int column);

} // namespace documents
