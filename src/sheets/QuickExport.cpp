#include "sheets/QuickExport.h"

#include "platform/grid/DataGrid.h"
#include "platform/locale/Numbers.h"
#include "platform/process/ProgramStart.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/MousePointer.h"

#include <QDir>

namespace sheets {

namespace {

using platform::grid::DataGrid;
using platform::grid::GridColumn;
using platform::workbook::CellAddress;

QVariant exportedValue(const DataGrid& grid, int row, int column, bool typedNumbers)
{
    const QVariant value = grid.cellValue(row, column);
    if (grid.column(column).presentation == GridColumn::Presentation::CheckBox && !value.isNull())
        return value.toDouble() != 0.0;
    if (typedNumbers && value.typeId() == QMetaType::QString) {
        if (const std::optional<double> number = platform::readNumber(value.toString()))
            return *number;
    }
    return value;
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

platform::workbook::NewWorkbook quickExportWorkbook(const DataGrid& grid,
                                                    const QuickExportChoice& choice)
{
    platform::workbook::NewWorkbook book;
    const int sheet = book.addSheet(QStringLiteral("Planilha1"));
    const QList<ExportCell> cells = exportCells(grid, choice.sections);
    for (int position = 0; position < cells.size(); ++position)
        book.setCell(sheet, CellAddress{0, position}, grid.column(cells[position].column).caption);
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int position = 0; position < cells.size(); ++position) {
            const int column = cells[position].column;
            book.setCell(
                sheet, CellAddress{row + 1, position},
                exportedValue(grid, row, column, choice.typedNumberColumns.contains(column)));
        }
    }
    return book;
}

bool quickExport(const DataGrid& grid, const QuickExportChoice& choice, const QString& sheetName)
{
    // Kept after the export: the spreadsheet program reads it while the sheet goes on.
    const QString path = QDir::temp().absoluteFilePath(
        (sheetName.isEmpty() ? choice.fileStem : sheetName) + QStringLiteral(".xlsx"));
    QString error;
    bool saved = false;
    {
        const platform::BusyPointer busy;
        saved = quickExportWorkbook(grid, choice).save(path, &error);
    }
    if (!saved) {
        platform::showMessage(error, {}, platform::PromptIcon::Exclamation);
        return false;
    }
    if (!platform::openWithDesktop(path))
        platform::showMessage(QStringLiteral("Nenhum programa de planilhas abriu a exportação. "
                                             "A planilha foi gravada em:\n%1")
                                  .arg(QDir::toNativeSeparators(path)),
                              {}, platform::PromptIcon::Information);
    return true;
}

} // namespace sheets
