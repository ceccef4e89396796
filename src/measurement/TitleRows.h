#pragma once

#include <QColor>

namespace platform::grid {
class DataGrid;
struct CellStyle;
} // namespace platform::grid

// Title rows of the sheet grid: a row whose unit ends with "-" or "_" heads a group of
// services. While their values are hidden the grid draws such a row as a bold band whose text
// has the band's colour, in every section, so nothing of it can be read; the file keeps the
// row like any other.
namespace measurement {

inline const QColor titleRowColour(237, 237, 170);

// Styles the row as a title band when its unit, as the grid shows it, marks a title row.
void styleTitleRow(const platform::grid::DataGrid& grid, int row, platform::grid::CellStyle& style);

// The texts of the toggle "&Valores dos títulos ocultos", shown before its mark changes.
QString titleValuesMessage(bool hiddenFromNowOn);

// Whether column 0 ("Item") merges runs of equal cells, in the first section where it is laid
// out; switched off while the user works in cells and on again at the next click.
void setItemMerging(platform::grid::DataGrid& grid, bool merged);

} // namespace measurement
