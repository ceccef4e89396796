#pragma once

#include <QColor>

#include <functional>

namespace platform::grid {
class DataGrid;
struct CellStyle;
} // namespace platform::grid

// Title rows of a sheet grid: rows that head a group of services, told apart by the sheet's own
// test. While their values are hidden the grid draws such a row as a bold band whose text has
// the band's colour, in every section, so nothing of it can be read; the file keeps the row like
// any other.
namespace sheets {

inline const QColor titleRowColour(237, 237, 170);

// Whether a row of the grid, as the grid shows it, is a title row.
using TitleTest = std::function<bool(const platform::grid::DataGrid& grid, int row)>;

// Styles the row as a title band when the test says it is a title row.
void styleTitleRow(const platform::grid::DataGrid& grid, int row, platform::grid::CellStyle& style,
                   const TitleTest& isTitle);

// The texts of the toggle "&Valores dos títulos ocultos", shown before its mark changes.
QString titleValuesMessage(bool hiddenFromNowOn);

} // namespace sheets
