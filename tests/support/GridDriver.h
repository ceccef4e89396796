#pragma once

#include <QList>

#include <QString>

class QLineEdit;
class QPoint;
class QRect;
class QWidget;
class QTableView;

namespace platform::grid {
class DataGrid;
}

// A data grid handled as a user does: clicks on cells, headers and cell buttons, typing into
// cells through their editor. Sections and columns are counted as the grid shows them.
// A cell of a grid's line: its section and its column.
struct GridCell {
    int section = -1;
    int column = -1;
};

class GridDriver {
  public:
    // The table of one section (its column group) of the grid.
    static QTableView* sectionTable(platform::grid::DataGrid& grid, int section);
    // The same table as it stands, found without asking the grid for it (which gives it the
    // rows first): what shows on screen.
    static QTableView* shownTable(platform::grid::DataGrid& grid, int section);
    // The cells of a line in the order Tab walks them: section after section, of those shown
    // that can be entered, each in the order its headings show its columns.
    static QList<GridCell> walkedCells(platform::grid::DataGrid& grid);
    // What the table shows in a cell, found where the cell is painted; "(not shown)" when no
    // such cell is painted there.
    static QString shownText(const QTableView* table, int row, int column);
    // The cell editor the table has open; closed ones linger until deleted later.
    static QLineEdit* openEditor(QTableView* table);
    // The cell scrolled into view, in the table's viewport.
    static QRect cellRect(QTableView* table, int row, int column);
    // What keeps the cell, scrolled into view in its section, from showing `expected` whole on
    // the screen: the text it shows and the room it has for it (the part of the cell in view,
    // less a margin of three pixels on each side and, in the current row, a cell button of
    // sixteen and the pixel beside it); empty when it shows it whole.
    static QString wholeValueFault(platform::grid::DataGrid& grid, int section, int row, int column,
                                   const QString& expected);
    // The same of the cell as it lies, not scrolled: the part of it in view shows `expected`
    // whole, or "###" with `expected` in the tip where the pointer rests on it, or none of it
    // is in view.
    static QString shownInViewFault(platform::grid::DataGrid& grid, int section, int row,
                                    int column, const QString& expected);

    static void clickHeader(platform::grid::DataGrid& grid, int section, int column);
    static void clickCell(platform::grid::DataGrid& grid, int section, int row, int column);
    // As the windowing system reports a double-click on the cell's centre: press, release,
    // press, double-click, release.
    static void doubleClickCell(platform::grid::DataGrid& grid, int section, int row, int column);
    static void clickCellButton(platform::grid::DataGrid& grid, int section, int row, int column);
    // Clicks the cell, opens its editor with F2 and types over its text, leaving the editor
    // open with the text in it.
    static void startTypingIntoCell(platform::grid::DataGrid& grid, int section, int row,
                                    int column, const QString& text);
    // The same, confirmed with Enter and committed.
    static void typeIntoCell(platform::grid::DataGrid& grid, int section, int row, int column,
                             const QString& text);
    // Presses a cell of the grid, carries it past the drag distance to `at`, a point of `over`
    // (a widget of the same window), and releases it there. The moves and the release reach the
    // grid's rows, as the rows hold the mouse while its button is down.
    static void dragCell(platform::grid::DataGrid& grid, int section, int row, int column,
                         QWidget& over, const QPoint& at);
    // The same, held over `at` without being released.
    static void carryCell(platform::grid::DataGrid& grid, int section, int row, int column,
                          QWidget& over, const QPoint& at);
    // A movement without a mouse button over a point of the widget.
    static void hover(QWidget& widget, const QPoint& at);
    // Replaces a box's text key by key.
    static void retype(QLineEdit& box, const QString& text);
    // Types the text key by key; letters the test keyboard lacks (accents) go in as typed text.
    static void typeText(QLineEdit& box, const QString& text);
};
