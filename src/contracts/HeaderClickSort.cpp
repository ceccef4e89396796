/*
 * Sorts a data control by the field behind a clicked grid column, with the direction kept as text
 * in a line edit that each sort toggles. HeaderClickSort picks the column's field and hands it to
 * sortByField, which asks nextSortDirection for the direction, flips it when reversed, and reads
 * the sorted query into the control. A true result means either that nothing needed doing or that
 * the sort was read; false comes only from the query or the read.
 */
#include "contracts/HeaderClickSort.h"

#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"

#include <QLineEdit>

namespace contracts {

std::optional<SortDirection> nextSortDirection(QLineEdit& state)
{
    // "a" turns sorting off: the state is left as it stands and the caller gets true.
    if (state.text() == QLatin1String("a"))
        return std::nullopt;
    bool isNumber = false;
    // " 1 " trims to "1", reads as 1.0, stores "2" and sorts descending; "2", empty or any other
    // text stores "1" and sorts ascending, so clicks alternate.
    const bool first = state.text().trimmed().toDouble(&isNumber) == 1.0 && isNumber;
    state.setText(first ? QStringLiteral("2") : QStringLiteral("1"));
    return first ? SortDirection::Descending : SortDirection::Ascending;
}

bool HeaderClickSort(platform::grid::DataGrid& grid, int column, platform::db::DataControl& control,
                     QLineEdit& state, const QString& table, const QStringList& excludedCaptions)
{
    // An out-of-range column or an excluded caption leaves the state untouched.
    if (column < 0 || column >= grid.columnCount() ||
        excludedCaptions.contains(grid.column(column).caption))
        return true;
    return sortByField(control, state, table, grid.column(column).dataField);
}

bool sortByField(platform::db::DataControl& control, QLineEdit& state, const QString& table,
                 const QString& field, bool reversed)
{
    // The state is toggled only once the field is known to be in the table.
    if (field.isEmpty() || !control.database().hasField(table, field))
        return true;
    std::optional<SortDirection> direction = nextSortDirection(state);
    if (!direction)
        return true;
    // Reversal applies after the toggle, so the stored sequence stays the same either way.
    if (reversed)
        direction = *direction == SortDirection::Ascending ? SortDirection::Descending
                                                           : SortDirection::Ascending;
    const auto source = queries::sortedBy(control.database(), table, field, *direction);
    return source && readSource(control, *source);
}

} // namespace contracts
