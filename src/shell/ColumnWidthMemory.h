#pragma once

#include <QString>

namespace platform::grid {
class DataGrid;
}

namespace shell {

// The widths the user gives a grid's columns by dragging their headings' edges, kept in the
// suite's settings with the window's place, under the window's name, and given back to the grid
// now and whenever its window opens again.
void keepColumnWidths(platform::grid::DataGrid& grid, const QString& windowName);

} // namespace shell
