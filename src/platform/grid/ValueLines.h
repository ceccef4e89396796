#pragma once

#include "platform/grid/GridColumn.h"

class QComboBox;

namespace platform::grid {

// Fills a cell's drop-down with lines of two columns, the value and the text beside it; the
// box takes the value of the chosen line.
void fillValueLines(QComboBox& list, const QList<ValueLine>& lines);

} // namespace platform::grid
