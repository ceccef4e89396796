#pragma once

#include "platform/workbook/CellAddress.h"

#include <QString>
#include <QVariant>

namespace platform::workbook {

// The most characters a cell holds in the workbook format.
inline constexpr int maxCellText = 32767;

// What a value becomes in a cell: an invalid or null QVariant and empty text leave the cell
// empty, bool is true/false, the number types a number, and every other value its text (so a
// text that starts with "=" is text, never a formula).
enum class CellKind { Empty, Text, Number, Boolean };
CellKind cellKind(const QVariant& value);

// Why the value can't go into the cell (text too long, a number the format can't hold), in
// the words the user sees; empty when it can.
QString cellValueProblem(CellAddress address, const QVariant& value);

} // namespace platform::workbook
