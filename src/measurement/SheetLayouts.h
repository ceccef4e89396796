#pragma once

#include "measurement/MeasurementMenuNames.h"
#include "measurement/SheetMode.h"
#include "sheets/SectionToggles.h"

#include <QList>

namespace platform::grid {
class DataGrid;
}

// The ways the "E&xibir" menu rearranges the sheet grid for reading. They change only how the
// window shows the file: nothing is written and nothing is kept for the next load.
namespace measurement {

// The items of "&Seções", each with its section and the size that showing it gives (the
// design's 295 is not given back).
inline const QList<sheets::SectionItem> sectionItems = {{menu::DescriptionSection, 0, 405},
                                                        {menu::HistorySection, 1, 255},
                                                        {menu::ThisMeasurementSection, 2, 275},
                                                        {menu::BalanceSection, 3, 265}};

// All 22 columns in the first section, the other three collapsed. The first section keeps its
// caption and its widths; the columns stay shown in their own (collapsed) sections too.
void showWithoutDivisions(platform::grid::DataGrid& grid);

// The short set of columns in the first section under "MODELO SIMPLIFICADO": code, service,
// unit, unit price, the measured value the mode types (quantity or share), this period's value
// in grey and the notes; the other sections collapsed and the grid 12500 twips wide until the
// window lays it out again.
void showSimplifiedModel(platform::grid::DataGrid& grid, SheetMode mode);

} // namespace measurement
