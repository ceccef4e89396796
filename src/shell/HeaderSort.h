#pragma once

#include <QStringList>

#include <optional>

class QLineEdit;

namespace platform::db {
class DataControl;
}
namespace platform::grid {
class DataGrid;
}

namespace shell {

enum class SortDirection { Ascending, Descending };

// The direction of the next header-click sort from a window's sort state, a hidden box shared
// by the window's sortable grids: "1" (its start) gives descending and leaves "2"; any other
// value gives ascending and leaves "1". Nothing, and the state unchanged, when the state is "a"
// (sorts switched off).
std::optional<SortDirection> nextSortDirection(QLineEdit& state);

// A click on the header of a grid's column: the grid's data control re-reads the whole table
// ordered by the column's data field (the grid's own binding, checked against the table),
// replacing any filter; its first row becomes current. Nothing happens for an excluded caption,
// a column without a field or a blocked state. False only when the re-read failed (the
// control's error says why).
bool sortByHeader(platform::grid::DataGrid& grid, int column, platform::db::DataControl& control,
                  QLineEdit& state, const QString& table, const QStringList& excludedCaptions);

// The same sort by a field the caller picks for the clicked column (one a grid does not show
// may order it); `reversed` turns round the direction the state gives, the state itself
// changing as always. False only when the re-read failed.
bool sortByField(platform::db::DataControl& control, QLineEdit& state, const QString& table,
                 const QString& field, bool reversed = false);

} // namespace shell
