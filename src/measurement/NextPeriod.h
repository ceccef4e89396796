#pragma once

#include "measurement/RowFormulas.h"
#include "measurement/SheetMode.h"
#include "platform/database/Database.h"

#include <QString>

namespace measurement {

// A row in the next period of a measurement: what the period just closed measured in all becomes
// what was measured before, and this period's quantity, share, value and open share start from
// zero. The share starts from zero in both modes: the percentage sheet measures by it, and a
// share kept would measure the closed period again. Every derived field then follows from those
// by the row formulas of the sheet's mode, as an edit of the row would leave it, against the
// contract value as the sheet's box shows it. Gives the fifteen formula fields of the row.
platform::db::FieldValues nextPeriodValues(SheetMode mode, const RowCells& row,
                                           const QString& contractValueText);

// Rolls every row of the file's items over to the next period, title rows included, in one
// transaction: all rows or none. The contract value is the file's own. False with the reason
// when anything failed.
bool rollOverToNextPeriod(platform::db::Database copy, SheetMode mode, QString& why);

} // namespace measurement
