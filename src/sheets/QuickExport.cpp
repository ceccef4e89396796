#include "sheets/QuickExport.h"

#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/locale/Numbers.h"
#include "platform/process/PrivateFolder.h"
#include "platform/process/ProgramStart.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/MousePointer.h"
#include "platform/workbook/LockFile.h"
#include "platform/workbook/NewWorkbook.h"

#include <QDir>
#include <QFileInfo>

namespace sheets {

namespace {

using platform::grid::DataGrid;
using platform::grid::GridColumn;

// The decimals a column's numbers go out with, as the sheet shows them: money to the cent, so
// that the workbook's sums are the sheet's totals, a price to the four of its currency field, a
// quantity to three. A sum held unrounded loses its binary noise there (4.999000000000001 goes
// out as 4.999); other numbers go out as they are.
std::optional<int> exportedDecimals(GridColumn::Holds holds)
{
    switch (holds) {
    case GridColumn::Holds::Money:
        return 2;
    case GridColumn::Holds::Price:
        return 4;
    case GridColumn::Holds::Quantity:
        return 3;
    case GridColumn::Holds::Anything:
    case GridColumn::Holds::Figures:
    case GridColumn::Holds::Share:
    case GridColumn::Holds::Date:
        break;
    }
    return std::nullopt;
}

QVariant exportedValue(const DataGrid& grid, int row, int column, bool typedNumbers)
{
    const GridColumn& shown = grid.column(column);
    const QVariant value = grid.cellValue(row, column);
    if (shown.presentation == GridColumn::Presentation::CheckBox && !value.isNull())
        return value.toDouble() != 0.0;
    std::optional<double> number;
    if (!value.isNull() && platform::holdsNumber(value))
        number = value.toDouble();
    else if (typedNumbers && value.typeId() == QMetaType::QString)
        number = platform::readNumber(value.toString());
    if (!number)
        return value;
    const std::optional<int> decimals = exportedDecimals(shown.holds);
    return decimals ? platform::roundToDecimals(*number, *decimals) : *number;
}

// A new workbook in `folder`: the first of "<stem>.xlsx", "<stem> (2).xlsx", "<stem> (3).xlsx"...
// that is not there. An earlier export is the user's from the moment it is written (edited and
// saved in the spreadsheet program, or still open there): it is never written over. A name whose
// lock lies there without its workbook is taken too: a spreadsheet program may be saving it.
QString exportPath(const QString& folder, const QString& stem)
{
    const QDir exports(folder);
    QString path = exports.filePath(stem + QStringLiteral(".xlsx"));
    for (int number = 2;
         QFileInfo::exists(path) || QFileInfo::exists(platform::workbook::lockFileOf(path));
         ++number)
        path = exports.filePath(QStringLiteral("%1 (%2).xlsx").arg(stem).arg(number));
    return path;
}

} // namespace

QList<ExportCell> exportCells(const DataGrid& grid, const QList<int>& sections)
{
    QList<ExportCell> cells;
    for (int column = 0; column < grid.columnCount(); ++column) {
        for (int section = 0; section < grid.sectionCount(); ++section) {
            const bool chosen = sections.isEmpty() || sections.contains(section);
            if (chosen && grid.isColumnVisible(column, section))
                cells.append({column, section});
        }
    }
    return cells;
}

bool writeQuickExport(const DataGrid& grid, const QuickExportChoice& choice, const QString& path,
                      QString* error)
{
    const QList<ExportCell> cells = exportCells(grid, choice.sections);
    return platform::workbook::writeRowByRow(
        path, QStringLiteral("Planilha1"), grid.rowCount() + 1,
        [&](int row) {
            QVariantList values;
            values.reserve(cells.size());
            for (const ExportCell& cell : cells) {
                const int column = cell.column;
                values.append(row == 0 ? QVariant(grid.column(column).caption)
                                       : exportedValue(grid, row - 1, column,
                                                       choice.typedNumberColumns.contains(column)));
            }
            return values;
        },
        error);
}

bool quickExport(const DataGrid& grid, const QuickExportChoice& choice, const QString& sheetName)
{
    if (!platform::db::writePendingEdits(*grid.window()))
        return false;
    const QString folder = platform::privateFolder();
    if (folder.isEmpty()) {
        platform::showMessage(QStringLiteral("A exportação não foi gravada: não foi possível criar "
                                             "uma pasta temporária só sua."),
                              {}, platform::PromptIcon::Exclamation);
        return false;
    }
    // Kept after the export: the spreadsheet program reads it while the sheet goes on.
    const QString path = exportPath(folder, sheetName.isEmpty() ? choice.fileStem : sheetName);
    QString error;
    bool saved = false;
    {
        const platform::BusyPointer busy;
        saved = writeQuickExport(grid, choice, path, &error);
    }
    if (!saved) {
        platform::showMessage(error, {}, platform::PromptIcon::Exclamation);
        return false;
    }
    // A spreadsheet program that starts may still never show: the path is told every time, so
    // the user can always open the workbook by hand.
    const QString written =
        QStringLiteral("A planilha foi gravada em:\n%1").arg(QDir::toNativeSeparators(path));
    if (platform::openWithDesktop(path))
        platform::showMessage(written, {}, platform::PromptIcon::Information);
    else
        platform::showMessage(QStringLiteral("Nenhum programa de planilhas abriu a exportação. ") +
                                  written,
                              {}, platform::PromptIcon::Information);
    return true;
}

} // namespace sheets
