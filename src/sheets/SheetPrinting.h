#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace platform::db {
class DataControl;
}
namespace platform::grid {
class DataGrid;
}
namespace platform::report {
class ReportEngine;
}

// The sheets' prints: report templates run on the open file, and the grid printing itself as
// shown.
namespace sheets {

// A report of a sheet's "&Imprimir" submenu.
struct SheetReport {
    QString menuItem;     // the item's objectName
    QString templateName; // its template in the program folder's "PlanilhasServenta"
};

// Where the prints go: the print preview, from which the user prints or exports a PDF. Tests
// send them elsewhere; empty functions restore the preview.
struct PrintOutput {
    // Runs the template on the data file; false leaves the engine's error text.
    std::function<bool(platform::report::ReportEngine& engine, const QString& dataFile,
                       const QString& templatePath)>
        report;
    std::function<void(platform::grid::DataGrid& grid)> table;
};
void installPrintOutput(PrintOutput output);

// Every pending edit of the window written (writePendingEdits()), header and rows alike, so the
// report shows what the sheet shows, then the template run on the file; when the engine fails,
// its error text in a box with an OK button and the program's title, and the sheet as it was.
void printSheetReport(platform::report::ReportEngine& engine, platform::db::DataControl& items,
                      const QString& templateName, QWidget* parent);

// The grid's colours while it prints: its headings, caption and footers. Every column's own
// heading colour gives way to `headBack` too.
struct PrintColours {
    QColor headFore;
    QColor captionFore;
    QColor captionBack;
    QColor headBack;
    QColor footerBack;
    QColor footerFore;
};
// Colours fit for paper: every heading and the caption in black on the 3-D highlight colour,
// footers in the window text colour on it.
PrintColours paperColours();

// The sheet's name as its user knows it: the name of its file without the extension; the name a
// print to a file or an export of the sheet is given.
QString sheetName(const platform::db::DataControl& items);

// "&Imprimir tabela": every pending edit of the window written, the first row made current, the
// grid printed as shown in `colours`, then the colours it had before.
void printTable(platform::grid::DataGrid& grid, platform::db::DataControl& items,
                const PrintColours& colours);

// The grid's draft print: every pending edit of the window written, the printer dialog
// (cancelled: nothing printed), then the first row made current and the grid printed as shown in
// `colours` in landscape, and the colours it had before on every path. False, after a box saying
// so, when an edit or the printer failed.
bool printDraft(platform::grid::DataGrid& grid, platform::db::DataControl& items,
                const PrintColours& colours);

} // namespace sheets
