#pragma once

#include <QMap>
#include <QString>

class QLineEdit;

namespace platform::db {
class DataControl;
}
namespace platform::grid {
class DataGrid;
}

// Two small aids of the sheets: the header-click sort and the tips of the "Dicas" button.
namespace measurement {

// A click on the heading of a sheet column re-reads the rows of med ordered by the column's
// field, in the direction the sort state (the hidden box Text28, shared by every column) gives
// (shell::nextSortDirection). "Observações" puts back the default order, by item and service,
// without touching the state. Nothing happens while no file is bound. False only when the
// re-read failed (the control says why).
bool sortSheetByHeader(platform::grid::DataGrid& grid, int column, platform::db::DataControl& items,
                       QLineEdit& sortState);

// The texts the tips box shows by the counter's value after a click; at the last the counter
// starts again, so the next click shows the opening text.
const QMap<int, QString>& sheetTips();
inline constexpr int sheetTipsReset = 12;

} // namespace measurement
