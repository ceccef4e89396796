#pragma once

#include <QList>
#include <QString>

namespace platform::grid {
class DataGrid;
}

namespace shell {

// The widths the user gives a grid's columns by dragging their headings' edges, kept in the
// suite's settings with the window's place, under the window's name, and given back to the grid
// now and whenever its window opens again.
void keepColumnWidths(platform::grid::DataGrid& grid, const QString& windowName);
// The same for grids whose columns stand one under the other, each column as wide in all of
// them: a width dragged in any is kept once, under the first grid's name, and given to all.
void keepColumnWidths(const QList<platform::grid::DataGrid*>& inStep, const QString& windowName);

} // namespace shell
