#pragma once

#include "measurement/SheetMode.h"

class QAction;

namespace platform::grid {
class DataGrid;
}

// The ways the "&Exibir" menu rearranges the sheet grid for reading. They change only how the
// window shows the file: nothing is written and nothing is kept for the next load.
namespace measurement {

// The items of "&Seções", each with its section and the size that showing it gives (the
// design's 295 is not given back: shown again, the sections share the width unequally).
struct SectionItem {
    const char* name;
    int section;
    int shownSize;
};
inline constexpr SectionItem sectionItems[] = {
    {"mnudesc", 0, 405}, {"mnuhist", 1, 255}, {"mnuestamed", 2, 275}, {"mnusaldo", 3, 265}};

// Qt ticks a checkable item before it reports the click. The view commands go by the mark the
// user saw and set it themselves, so this takes Qt's tick back and returns the mark as it was.
bool markBeforeClick(QAction& item);

// Hides the item's section when the item is checked, otherwise shows it with its size; the
// mark follows. The item's own mark decides, not the section's present size.
void toggleSection(platform::grid::DataGrid& grid, QAction& item, const SectionItem& section);

// All 22 columns in the first section, the other three collapsed. The first section keeps its
// caption and its widths; the columns stay shown in their own (collapsed) sections too.
void showWithoutDivisions(platform::grid::DataGrid& grid);

// The short set of columns in the first section under "MODELO SIMPLIFICADO": code, service,
// unit, unit price, the measured value the mode types (quantity or share), this period's value
// in grey and the notes; the other sections collapsed and the grid 12500 twips wide until the
// window lays it out again.
void showSimplifiedModel(platform::grid::DataGrid& grid, SheetMode mode);

} // namespace measurement
