/*
 * Builds what the family's shared view commands need to run on the measurement sheet. It fills the
 * report list once and answers with a ViewCommandsSetup whose lambdas tie the measurement file's
 * columns, its test for title rows and its sorting to the generic commands. Only the simplified
 * model depends on the sheet mode.
 */
#include "measurement/SheetViewSetup.h"

#include "files/MeasurementFile.h"
#include "measurement/MeasurementMenuNames.h"
#include "measurement/SheetDesign.h"
#include "measurement/SheetLayouts.h"
#include "measurement/SheetSorting.h"
#include "platform/grid/DataGrid.h"
#include "sheets/SheetView.h"

namespace measurement {

namespace file = files::measurementFile;

const QList<sheets::SheetReport>& sheetReports()
{
    // A function-local static is built on the first call only, so the reference handed back stays
    // valid for the rest of the program.
    static const QList<sheets::SheetReport> reports = {
        {menu::PrintSimplified, QStringLiteral("medic3")},
        {menu::PrintA4, QStringLiteral("medic2")},
        {menu::PrintLegal, QStringLiteral("medic1")},
    };
    return reports;
}

sheets::ViewCommandsSetup viewCommandsSetup(SheetMode mode)
{
    sheets::ViewCommandsSetup setup;
    setup.sectionItems = sectionItems;
    setup.reports = sheetReports();
    setup.tips = sheetTips();
    setup.tipsReset = sheetTipsReset;
    // A title row is told by the unit column's text as the grid shows it, the same test
    // styleTitleRow uses.
    setup.isTitle = [](const platform::grid::DataGrid& grid, int row) {
        return file::isTitleUnit(grid.cellText(row, file::un));
    };
    setup.mergedColumn = file::item;
    setup.mergedSection = file::description;
    setup.designShares = giveDesignShares;
    setup.showWithoutDivisions = showWithoutDivisions;
    // The mode is captured by value, so this setup keeps the mode it was built with.
    setup.showSimplifiedModel = [mode](platform::grid::DataGrid& grid) {
        showSimplifiedModel(grid, mode);
    };
    setup.quickExport = {{}, QStringLiteral("Medição"), {}};
    setup.disabledAfterExport = {menu::ExcelTransactions, menu::Backup};
    // The sort works on the sheet's own grid, items and sort box.
    setup.sortByHeader = [](sheets::SheetView& sheet, int column) {
        sortSheetByHeader(sheet.grid(), column, sheet.items(), sheet.sortBox());
    };
    return setup;
}

} // namespace measurement
