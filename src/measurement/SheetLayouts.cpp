/*
 * Gives the "E&xibir" menu its two reading layouts of the sheet grid. Both start the same way:
 * every section after the first is collapsed to weight zero, and "Item" is unlocked in the first
 * section. Then one layout shows every column there, while the other shows a short set and hides
 * the rest. Only column visibility, colour, widths and the caption are touched.
 */
#include "measurement/SheetLayouts.h"

#include "files/MeasurementFile.h"
#include "measurement/SheetDesign.h"
#include "platform/grid/DataGrid.h"
#include "platform/window/Twips.h"

namespace measurement {

namespace {

namespace file = files::measurementFile;
using platform::twips;
using platform::grid::DataGrid;

void collapseOtherSections(DataGrid& grid)
{
    // Sections are numbered from the first one at 0, with history at 1 as in sectionItems, so
    // starting at history leaves the first section as the only one with weight.
    for (int section = file::history; section < file::sectionCount; ++section)
        grid.setSectionWeight(section, 0);
}

} // namespace

void showWithoutDivisions(DataGrid& grid)
{
    collapseOtherSections(grid);
    grid.setColumnLocked(file::item, false, file::description);
    for (int column = 0; column < file::columnCount; ++column)
        grid.setColumnVisible(column, true, file::description);
}

void showSimplifiedModel(DataGrid& grid, SheetMode mode)
{
    const bool byQuantity = mode == SheetMode::Quantity;
    // By quantity the typed column is medq and medperc is derived; by percentage the two swap.
    // Only the typed one is shown, and the derived one is hidden below.
    const int typed = byQuantity ? file::medq : file::medperc;
    const int computed = byQuantity ? file::medperc : file::medq;
    collapseOtherSections(grid);
    grid.setColumnLocked(file::item, false, file::description);
    const auto show = [&grid](std::initializer_list<int> columns, bool visible) {
        for (const int column : columns)
            grid.setColumnVisible(column, visible, file::description);
    };
    show({file::item, file::qcontrato, file::vcontrato, file::medidoq, file::medidov, file::amedirq,
          file::amedirr, file::sn1},
         false);
    show({file::cod, file::servicos, file::un, file::prunit, typed, file::medv, file::obs}, true);
    // medv is filled by the row formulas, so it takes the grey of computed columns.
    grid.setColumnBackColor(file::medv, computedColour, file::description);
    show({computed, file::acumulq, file::acumulv, file::saldop, file::saldoq, file::saldov,
          file::sn2},
         false);
    grid.setColumnWidth(file::servicos, twips(4200), file::description);
    // The width of 12500 twips holds only until the window lays the grid out again.
    grid.resize(twips(12500), grid.height());
    grid.setSectionCaption(file::description, QStringLiteral("MODELO SIMPLIFICADO"));
}

} // namespace measurement
