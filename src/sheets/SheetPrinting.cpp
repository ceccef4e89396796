#include "sheets/SheetPrinting.h"

#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridPrint.h"
#include "platform/prompt/Prompt.h"
#include "platform/report/PdfExport.h"
#include "platform/report/PrintPreview.h"
#include "platform/report/PrintReportTemplate.h"
#include "platform/report/ReportEngine.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QPrinter>

namespace sheets {

namespace {

PrintOutput& installedOutput()
{
    static PrintOutput output;
    return output;
}

// The preview of the grid's print, with a PDF export beside its print button for a machine
// without a printer; the PDF in the preview's page layout.
void previewTable(platform::grid::DataGrid& grid, const QString& name)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(name);
    printer.setPageOrientation(QPageLayout::Landscape);
    const auto exportPdf = [&](const QString& path) {
        QString failure;
        platform::report::writePdfFile(
            path, name,
            [&](QPdfWriter& pdf) {
                pdf.setPageLayout(printer.pageLayout());
                return platform::grid::printGrid(grid, pdf);
            },
            QStringLiteral("a planilha não pôde ser desenhada"), &failure);
        return failure;
    };
    platform::report::showPrintPreview(printer, grid.window(),
                                       {grid.caption(), name,
                                        [&grid](QPrinter& target, bool) {
                                            platform::grid::printGrid(grid, target);
                                            return true;
                                        },
                                        exportPdf});
}

// The headings' own colours (the theme's for the first columns) give way to the grid's heading
// colour for the print, and come back after it.
class PlainHeadings {
  public:
    explicit PlainHeadings(platform::grid::DataGrid& grid) : grid(grid)
    {
        for (int section = 0; section < grid.sectionCount(); ++section) {
            for (int column = 0; column < grid.columnCount(); ++column) {
                const QColor own = grid.columnHeadingBackColor(column, section);
                if (!own.isValid())
                    continue;
                kept.append({section, column, own});
                grid.setColumnHeadingBackColor(column, QColor(), section);
            }
        }
    }
    ~PlainHeadings()
    {
        for (const Heading& heading : kept)
            grid.setColumnHeadingBackColor(heading.column, heading.colour, heading.section);
    }
    PlainHeadings(const PlainHeadings&) = delete;
    PlainHeadings& operator=(const PlainHeadings&) = delete;

  private:
    struct Heading {
        int section;
        int column;
        QColor colour;
    };
    platform::grid::DataGrid& grid;
    QList<Heading> kept;
};

// The grid in the colours of a print while this lives, then in the theme and heading colours
// it had before, whatever way the print ends.
class PrintingColours {
  public:
    PrintingColours(platform::grid::DataGrid& grid, const PrintColours& colours)
        : grid(grid), before(grid.theme()), plainHeadings(grid)
    {
        grid.setHeadForeColor(colours.headFore);
        grid.setCaptionForeColor(colours.captionFore);
        grid.setCaptionBackColor(colours.captionBack);
        grid.setHeadBackColor(colours.headBack);
        grid.setFooterBackColor(colours.footerBack);
        grid.setFooterForeColor(colours.footerFore);
    }
    ~PrintingColours() { grid.setTheme(before); }
    PrintingColours(const PrintingColours&) = delete;
    PrintingColours& operator=(const PrintingColours&) = delete;

  private:
    platform::grid::DataGrid& grid;
    const platform::grid::GridTheme before;
    const PlainHeadings plainHeadings;
};

} // namespace

void installPrintOutput(PrintOutput output)
{
    installedOutput() = std::move(output);
}

void printSheetReport(platform::report::ReportEngine& engine, platform::db::DataControl& items,
                      const QString& templateName, QWidget* parent)
{
    // A row the file refuses stays pending; its control has said why.
    if (!platform::db::writePendingEdits(*parent))
        return;
    const QString dataFile = items.database().path();
    const QString templatePath = platform::report::reportTemplatePath(templateName);
    const auto& output = installedOutput().report;
    const bool done = output ? output(engine, dataFile, templatePath)
                             : engine.preview(dataFile, templatePath, parent);
    // A run the user stopped has nothing to say.
    if (!done && !engine.lastError().isEmpty())
        platform::showMessage(engine.lastError());
}

QString sheetName(const platform::db::DataControl& items)
{
    return QFileInfo(items.database().path()).completeBaseName();
}

PrintColours paperColours()
{
    const QPalette system = QGuiApplication::palette();
    const QColor light = system.color(QPalette::Light);
    return {Qt::black, Qt::black, light, light, light, system.color(QPalette::WindowText)};
}

void printTable(platform::grid::DataGrid& grid, platform::db::DataControl& items,
                const PrintColours& colours)
{
    if (!platform::db::writePendingEdits(*grid.window()))
        return;
    items.moveFirst();
    grid.refresh();
    const PrintingColours printing(grid, colours);
    const auto& output = installedOutput().table;
    if (output)
        output(grid);
    else
        previewTable(grid, sheetName(items));
}

bool printDraft(platform::grid::DataGrid& grid, platform::db::DataControl& items,
                const PrintColours& colours)
{
    if (!platform::db::writePendingEdits(*grid.window()))
        return false;
    QPrinter printer(QPrinter::HighResolution);
    // Qt's print dialog proposes the document's name for a print to a file.
    printer.setDocName(sheetName(items));
    if (!platform::prompt().printer(printer, {grid.caption()}))
        return true;
    printer.setPageOrientation(QPageLayout::Landscape);
    items.moveFirst();
    grid.refresh();
    const PrintingColours printing(grid, colours);
    if (platform::grid::printGrid(grid, printer))
        return true;
    platform::showMessage(QStringLiteral("A planilha não pôde ser impressa."));
    return false;
}

} // namespace sheets
