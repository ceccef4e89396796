#pragma once

#include <QString>

class QTableView;

namespace platform::grid {
class DataGrid;
}

// What the tests that read a window's figures as drawn share: the window sizes they are read
// at, where a column lies in its section's view, and a cell read as the screen shows it.

// The rows of a test run with the window at its own size and maximised (column "maximised").
void addWindowSizes();

// Where a column of a section lies as it shows: whole in view, partly or not at all.
enum class InView { Whole, Partly, Not };
InView columnInView(QTableView& rows, int column);

// Lets the window take the events a change posted (layouts, paints).
void settle();

// Whether the test runs on a desktop's screen rather than a laptop's.
bool onWideScreen();

// What keeps a cell from reading `expected` as drawn: its section scrolled sideways, as a user
// does, until the cell is whole in view where it is not, the characters painted whole in the cell
// must be `expected`, in the rows' own font, neither smaller nor as the mark. Empty when it reads
// so; otherwise what it shows.
QString figureReadFault(platform::grid::DataGrid& grid, int section, int row, int column,
                        const QString& expected);
