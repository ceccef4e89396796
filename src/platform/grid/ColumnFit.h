#pragma once

#include "platform/grid/GridColumn.h"

class QFontMetrics;

namespace platform::grid {

// The widest value of what a column holds, as its format shows it ("R$ 99.999.999,99",
// "9.999.999,999", "100,00%", "28/12/2000"); empty for a column that holds anything.
QString widestValue(const GridColumn& column);

// The width a data grid's column needs to show its widest value whole in a font: the text, the
// cell's margins and, where the column has one, the current row's cell button; 0 for a column
// that holds anything or typed figures.
int widthToHold(const GridColumn& column, const QFontMetrics& metrics);
// The width a column takes where the grid has room: its widest value's, typed figures' too.
int widthWanted(const GridColumn& column, const QFontMetrics& metrics);
// The width a cell of the column needs to show `text` whole: the text, the cell's margins and
// the current row's cell button where the column has one.
int widthForText(const GridColumn& column, const QFontMetrics& metrics, const QString& text);

} // namespace platform::grid
