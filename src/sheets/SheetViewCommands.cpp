#include "sheets/SheetViewCommands.h"

#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/MousePointer.h"
#include "sheets/SheetMenuNames.h"
#include "sheets/SheetView.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>

namespace sheets {

namespace {

void setMerging(platform::grid::DataGrid& grid, const ViewCommandsSetup& setup, bool merged)
{
    grid.setColumnMerged(setup.mergedColumn, merged, setup.mergedSection);
}

} // namespace

SheetViewCommands::SheetViewCommands(SheetView& sheet, ViewCommandsSetup setup)
    : QObject(&sheet.window()), sheet(sheet), setup(std::move(setup)),
      tips(
          {[&sheet] { return sheet.tipCounter().text(); },
           [&sheet](const QString& value) { sheet.tipCounter().setText(value); }},
          [&sheet](const QString& text) { sheet.tipsBox().setPlainText(text); }, this->setup.tips,
          this->setup.tipsReset)
{
    platform::grid::DataGrid& grid = sheet.grid();
    const auto onItem = [this](const QString& name, auto handler) {
        connect(&this->sheet.item(name), &QAction::triggered, this, handler);
    };
    for (const SectionItem& section : this->setup.sectionItems)
        onItem(QLatin1String(section.name), [this, &grid, section] {
            QAction& clicked = this->sheet.item(QLatin1String(section.name));
            markBeforeClick(clicked);
            giveDesignShares();
            toggleSection(grid, clicked, section);
        });
    onItem(menu::Divisions, [this] { toggleDivisions(); });
    onItem(menu::SimplifiedModel, [this] { showSimplifiedModel(); });
    onItem(menu::HiddenTitleValues, [this] { toggleTitleValues(); });
    for (const SheetReport& report : this->setup.reports)
        onItem(report.menuItem, [this, name = report.templateName] {
            printSheetReport(reportEngine, this->sheet.items(), name, &this->sheet.window());
        });
    onItem(menu::Print,
           [this] { printTable(this->sheet.grid(), this->sheet.items(), paperColours()); });
    onItem(menu::QuickExport, [this] { exportQuickly(); });

    QAction* hideTitles = &sheet.item(menu::HiddenTitleValues);
    grid.setRowStyleHandler([&grid, hideTitles, isTitle = this->setup.isTitle](
                                int, int row, int, platform::grid::CellStyle& style) {
        if (hideTitles->isChecked())
            styleTitleRow(grid, row, style, isTitle);
    });
    const auto merging = [this, &grid](bool merged) {
        return [this, &grid, merged] { setMerging(grid, this->setup, merged); };
    };
    connect(&grid, &platform::grid::DataGrid::focusLeft, this, merging(false));
    connect(&grid, &platform::grid::DataGrid::keyPressed, this, merging(false));
    connect(&grid, &platform::grid::DataGrid::mousePressed, this, merging(true));
    connect(&grid, &platform::grid::DataGrid::afterColumnEdit, this, merging(true));
    connect(&grid, &platform::grid::DataGrid::headerClicked, this,
            [this](int column) { this->setup.sortByHeader(this->sheet, column); });
}

void SheetViewCommands::showNextTip()
{
    tips.click();
}

void SheetViewCommands::toggleDivisions()
{
    QAction& divisions = sheet.item(menu::Divisions);
    if (markBeforeClick(divisions)) {
        divisions.setChecked(false);
        giveDesignShares();
        setup.showWithoutDivisions(sheet.grid());
    } else {
        divisions.setChecked(true);
    }
}

void SheetViewCommands::giveDesignShares()
{
    if (setup.designShares)
        setup.designShares(sheet.grid());
}

void SheetViewCommands::showSimplifiedModel()
{
    giveDesignShares();
    setup.showSimplifiedModel(sheet.grid());
    for (const SectionItem& section : setup.sectionItems)
        sheet.item(QLatin1String(section.name)).setChecked(false);
    sheet.relayout();
}

void SheetViewCommands::toggleTitleValues()
{
    QAction& hideTitles = sheet.item(menu::HiddenTitleValues);
    const bool hidden = markBeforeClick(hideTitles);
    platform::showMessage(titleValuesMessage(!hidden));
    hideTitles.setChecked(!hidden);
    const platform::BusyPointer busy;
    // The grid repaints its rows, asking their styles again under the new mark, and is left on
    // its first row.
    sheet.items().moveFirst();
    sheet.grid().refresh();
}

void SheetViewCommands::exportQuickly()
{
    if (!quickExport(sheet.grid(), setup.quickExport, sheetName(sheet.items())))
        return;
    for (const QString& name : setup.disabledAfterExport)
        sheet.item(name).setEnabled(false);
}

} // namespace sheets

#include "moc_SheetViewCommands.cpp"
