#pragma once

#include "measurement/SheetMode.h"
#include "platform/database/Database.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace measurement {

// The cells of the row being edited as the grid holds them, by field name of med: stored
// numbers, text as typed ("abc", "1.234,5"), or nothing. A field left out counts as empty.
using RowCells = QHash<QString, QVariant>;

// The fifteen numeric fields the formulas read or write, in the grid's column order.
const QStringList& formulaFields();

// The contract value of the header box as the formulas use it: nothing when the text is
// empty, does not read as a number ("R$ 2.000,00" does) or reads as zero.
std::optional<double> formulaContractValue(const QString& text);

// Recomputes the derived cells of a row from the cells the user types and the text of the
// contract-value box, the same after an edit of any column. Gives the cells to write back into
// the grid, each once: the derived ones as computed, money to the cent and quantities and
// shares with every decimal they have, an empty input as 0, and every input the user
// typed as text as the number it reads as. Text that reads as no number is computed as 0 and not
// given back: the row keeps it, and the file refuses it. A cell that a guard leaves alone (a
// share while the contracted quantity is 0) is given back only when it held such text.
platform::db::FieldValues recomputeRow(SheetMode mode, const RowCells& cells,
                                       const QString& contractValueText);

} // namespace measurement
