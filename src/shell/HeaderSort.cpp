/*
 * Turns header clicks into sorted re-reads of a table. sortByHeader maps a grid column to its data
 * field and hands it to sortByField. sortByField checks that the field exists, takes the direction
 * from the shared state box through nextSortDirection, and has the data control re-query the table
 * ordered by that field.
 */
#include "shell/HeaderSort.h"

#include "platform/database/DataControl.h"
#include "platform/database/Database.h"
#include "platform/grid/DataGrid.h"

#include <QLineEdit>

namespace shell {

std::optional<SortDirection> nextSortDirection(QLineEdit& state)
{
    if (state.text() == QLatin1String("a"))
        return std::nullopt;
    bool isNumber = false;
    // Only text that parses as the number 1 counts, so " 1 " and "1.0" both give descending; empty
    // or any other text gives ascending.
    const bool first = state.text().trimmed().toDouble(&isNumber) == 1.0 && isNumber;
    state.setText(first ? QStringLiteral("2") : QStringLiteral("1"));
    return first ? SortDirection::Descending : SortDirection::Ascending;
}

bool sortByHeader(platform::grid::DataGrid& grid, int column, platform::db::DataControl& control,
                  QLineEdit& state, const QString& table, const QStringList& excludedCaptions)
{
    if (column < 0 || column >= grid.columnCount() ||
        excludedCaptions.contains(grid.column(column).caption))
        return true;
    return sortByField(control, state, table, grid.column(column).dataField);
}

bool sortByField(platform::db::DataControl& control, QLineEdit& state, const QString& table,
                 const QString& field, bool reversed)
{
    if (field.isEmpty() || !control.database().hasField(table, field))
        return true;
    const std::optional<SortDirection> direction = nextSortDirection(state);
    if (!direction)
        return true;
    // The inequality flips the direction only when reversed is set, so Descending with reversed
    // gives an ascending order.
    const bool descending = (*direction == SortDirection::Descending) != reversed;
    // Equal values keep the table's stored order.
    return control.setQuery(
        table,
        QStringLiteral("ORDER BY %1, rowid").arg(platform::db::orderTerm(field, descending)));
}

} // namespace shell
