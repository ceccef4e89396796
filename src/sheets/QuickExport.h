#pragma once

#include <QList>
#include <QString>

namespace platform::grid {
class DataGrid;
}

// The quick export: the grid as laid out, copied into a new workbook that the desktop's
// spreadsheet program opens.
namespace sheets {

// What a sheet exports: the sections taken (empty: every section), the workbook's name in the
// user's private folder when the sheet has no name of its own, and the columns whose cells keep
// numbers as the user typed them ("12,5" beside marks such as "x"): there a text that reads as a
// number goes out as that number, any other text as text.
struct QuickExportChoice {
    QList<int> sections;
    QString fileStem;
    QList<int> typedNumberColumns;
};

// One cell of every exported row: a column as shown in one chosen section. By column, then
// within a column by section, so a column shown in two sections gives two cells side by side.
struct ExportCell {
    int column;
    int section;
};
QList<ExportCell> exportCells(const platform::grid::DataGrid& grid,
                              const QList<int>& sections = {});

// Writes the export to `path`, a sheet "Planilha1" of row 1 the captions of the export cells,
// then every row of the grid from the first, in the grid's order, each value under its caption
// (check boxes as true or false, numbers as numbers); letters go on past Z. The rows are taken
// from the grid one by one as they are written, never all held at once. False with `error`
// when the file could not be written.
bool writeQuickExport(const platform::grid::DataGrid& grid, const QuickExportChoice& choice,
                      const QString& path, QString* error);

// Every pending edit of the grid's window written (writePendingEdits()), writes the workbook to
// the user's private folder (platform::privateFolder()) under the sheet's name, has the desktop
// open it and tells the file's full path in a box, saying so too when no program opened it. Each
// export is a new workbook: an earlier one of the same sheet stays as the user left it, and the
// new one goes beside it as "<name> (2).xlsx", or the next number not taken. False, after a box
// saying why, when an edit or the file could not be written.
bool quickExport(const platform::grid::DataGrid& grid, const QuickExportChoice& choice,
                 const QString& sheetName);

} // namespace sheets
