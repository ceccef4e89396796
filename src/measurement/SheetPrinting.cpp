/*
 * Prints the sheet in two ways: the menu items named in sheetReports run report templates through
 * the report engine, and printTable prints the grid itself. Each path asks the installed
 * PrintOutput first, using its report or table member when that member is set, and otherwise opens
 * the default preview. printTable gives the grid plain print colours and puts its theme back once
 * the output returns.
 */
#include "measurement/SheetPrinting.h"

#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridPrint.h"
#include "platform/prompt/Prompt.h"
#include "platform/report/PrintReportTemplate.h"
#include "platform/report/ReportEngine.h"

#include <QDir>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

namespace measurement {

namespace {

// One output shared by both paths; its members stay empty until installPrintOutput, which leaves
// the default previews in use.
PrintOutput& installedOutput()
{
    static PrintOutput output;
    return output;
}

// The preview of the grid's print, with a PDF export beside its print button for a machine
// without a printer.
void previewTable(platform::grid::DataGrid& grid)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog dialog(&printer, grid.window());
    dialog.setWindowTitle(grid.caption());
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&grid](QPrinter* target) { platform::grid::printGrid(grid, *target); });
    // The export action is added only when the dialog exposes a toolbar; without one the preview
    // has no PDF button.
    if (QToolBar* tools = dialog.findChild<QToolBar*>()) {
        tools->addSeparator();
        tools->addAction(QStringLiteral("Exportar PDF"), &dialog, [&] {
            // The title, the filter, the starting folder and a suggested name of the grid's
            // caption plus ".pdf".
            const QString path = platform::prompt().saveFileName(
                {QStringLiteral("Exportar para PDF"), QStringLiteral("PDF (*.pdf)"),
                 QDir::homePath(), grid.caption() + QStringLiteral(".pdf")});
            if (path.isEmpty())
                return;
            QPrinter pdf(QPrinter::HighResolution);
            pdf.setOutputFormat(QPrinter::PdfFormat);
            pdf.setOutputFileName(path);
            // The PDF copies the preview printer's page layout, so any page setup changed in the
            // preview carries into the file, landscape by default.
            pdf.setPageLayout(printer.pageLayout());
            platform::grid::printGrid(grid, pdf);
        });
    }
    // Modal, so the grid's print colours stay in place until the dialog closes and printTable
    // restores the theme.
    dialog.exec();
}

} // namespace

// Maps each menu item's object name to its report template; SheetViewCommands connects one action
// per entry.
const QList<SheetReport>& sheetReports()
{
    static const QList<SheetReport> reports = {
        {QStringLiteral("mnusimplific"), QStringLiteral("medic3")},
        {QStringLiteral("mnua4"), QStringLiteral("medic2")},
        {QStringLiteral("mnuoficio"), QStringLiteral("medic1")},
    };
    return reports;
}

void installPrintOutput(PrintOutput output)
{
    installedOutput() = std::move(output);
}

void printSheetReport(platform::report::ReportEngine& engine, platform::db::DataControl& items,
                      const QString& templateName, QWidget* parent)
{
    // A row the file refuses stays pending; its control has said why.
    if (!items.update())
        return;
    // The engine reads the data file by its path rather than through the control, which is why the
    // pending row is written first.
    const QString dataFile = items.database().path();
    const QString templatePath = platform::report::reportTemplatePath(templateName);
    const auto& output = installedOutput().report;
    // An installed report output replaces the engine's preview entirely. Either one returning
    // false shows the engine's last error.
    const bool done = output ? output(engine, dataFile, templatePath)
                             : engine.preview(dataFile, templatePath, parent);
    if (!done)
        platform::showMessage(engine.lastError());
}

void printTable(platform::grid::DataGrid& grid, platform::db::DataControl& items)
{
    // The control and the grid are put back on the first row before the print is made.
    items.moveFirst();
    grid.refresh();
    // The theme is saved so that the black heads and captions on the palette's Light colour last
    // only for the print.
    const platform::grid::GridTheme before = grid.theme();
    const QPalette system = QGuiApplication::palette();
    grid.setHeadForeColor(Qt::black);
    grid.setCaptionForeColor(Qt::black);
    grid.setCaptionBackColor(system.color(QPalette::Light));
    grid.setHeadBackColor(system.color(QPalette::Light));
    grid.setFooterBackColor(system.color(QPalette::Light));
    grid.setFooterForeColor(system.color(QPalette::WindowText));
    const auto& output = installedOutput().table;
    if (output)
        output(grid);
    else
        previewTable(grid);
    grid.setTheme(before);
}

} // namespace measurement
