#pragma once

#include <QString>
#include <QVariantList>

namespace platform::db {
class DataControl;
}
namespace platform::grid {
class DataGrid;
}

// Which rows of an activity sheet the grid shows: only the planned rows or only the realized
// rows, each with the title rows, or all of them, in the table's stored order. A kind matches
// when it equals the view's kind, "_", "-", "T" or "G" in any case; "&Todas" shows every row,
// a row without a kind included.
namespace sheets {

enum class RowKindView { Planned, Realized, All };

struct RowKindQuery {
    QString clause;
    QVariantList params;
};
RowKindQuery rowKindQuery(RowKindView view, const QString& kindField);

struct RowKindFilterSetup {
    platform::db::DataControl* rows;
    platform::grid::DataGrid* grid;
    QString table;
    QString kindField;
    QString messageTitle;
};

inline const QString noRowsMessage = QStringLiteral("Nenhuma anotação foi encontrada.");

// Reads the view's rows. An empty planned or realized view says so and shows all rows again; an
// empty sheet says so and stays empty.
void showRowKind(const RowKindFilterSetup& setup, RowKindView view);

} // namespace sheets
