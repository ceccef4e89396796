/*
 * Hooks an activity sheet's report, quick export and draft print items to their actions, by item
 * name. Reports run through one ReportEngine owned by the object. The export step checks first
 * that the grid has rows.
 */
#include "sheets/ActivityPrintCommands.h"

#include "platform/grid/DataGrid.h"
#include "platform/prompt/Prompt.h"
#include "sheets/SheetMenuNames.h"
#include "sheets/SheetView.h"

#include <QAction>
#include <QMainWindow>

namespace sheets {

// Parented to the sheet's window, so it lives as long as that window. The menu items must already
// exist by these names.
ActivityPrintCommands::ActivityPrintCommands(SheetView& sheet, ActivityPrintSetup setup)
    : QObject(&sheet.window()), sheet(sheet), setup(std::move(setup))
{
    const auto onItem = [this](const QString& name, auto handler) {
        connect(&this->sheet.item(name), &QAction::triggered, this, handler);
    };
    for (const SheetReport& report : this->setup.reports)
        onItem(report.menuItem, [this, name = report.templateName] {
            printSheetReport(reportEngine, this->sheet.items(), name, &this->sheet.window());
        });
    onItem(menu::QuickExport, [this] { exportRows(); });
    if (!this->setup.draftItem.isEmpty())
        onItem(this->setup.draftItem, [this] { printGridDraft(); });
}

void ActivityPrintCommands::exportRows()
{
    // An empty grid only shows a notice and exports nothing.
    if (sheet.grid().rowCount() == 0) {
        platform::showMessage(QStringLiteral("A planilha não tem linhas para exportar."), {},
                              platform::PromptIcon::Information);
        return;
    }
    quickExport(sheet.grid(), setup.quickExport, sheetName(sheet.items()));
}

// Paper colours, but the footers keep their text colour.
void ActivityPrintCommands::printGridDraft()
{
    PrintColours colours = paperColours();
    colours.footerFore = sheet.grid().theme().footerForeColor;
    printDraft(sheet.grid(), sheet.items(), colours);
}

} // namespace sheets

#include "moc_ActivityPrintCommands.cpp"
