/*
 * Connects the sheet window's menu actions and grid signals to the view commands. Actions are
 * found by object name on the menu bar. The four section items toggle sections, and other items
 * switch layouts, hide title values, print reports, print the table or export. A row style handler
 * styles title rows while "mnusinal" is checked. "Item" merging is turned off when the grid loses
 * focus or a key is pressed, and back on at a mouse press or after a column edit. The tips helper
 * keeps its counter in the hidden box Text4 and writes each text into Text27. As a child of the
 * sheet, the object lives as long as the references its lambdas capture.
 */
#include "measurement/SheetViewCommands.h"

#include "measurement/MeasurementSheet.h"
#include "measurement/QuickExport.h"
#include "measurement/SheetLayouts.h"
#include "measurement/SheetPrinting.h"
#include "measurement/SheetSorting.h"
#include "measurement/TitleRows.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/MousePointer.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace measurement {

namespace {

// The sheet must hold a QLineEdit with this name, since the result is dereferenced without a
// check.
QLineEdit& hiddenBox(MeasurementSheet& sheet, const QString& name)
{
    return *sheet.findChild<QLineEdit*>(name);
}

} // namespace

// The tips helper gets a getter and setter over Text4 for its counter, a writer into Text27, the
// texts and the reset value.
SheetViewCommands::SheetViewCommands(MeasurementSheet& sheet, std::function<void()> relayout)
    : QObject(&sheet), sheet(sheet), relayout(std::move(relayout)),
      tips(
          {[&sheet] { return hiddenBox(sheet, QStringLiteral("Text4")).text(); },
           [&sheet](const QString& value) {
               hiddenBox(sheet, QStringLiteral("Text4")).setText(value);
           }},
          [&sheet](const QString& text) {
              sheet.findChild<QPlainTextEdit*>(QStringLiteral("Text27"))->setPlainText(text);
          },
          sheetTips(), sheetTipsReset)
{
    platform::grid::DataGrid& grid = sheet.grid();
    const auto onItem = [this](const char* name, auto handler) {
        connect(item(name), &QAction::triggered, this, handler);
    };
    // The section is captured by value, and each click looks its action up again by name before
    // toggling.
    for (const SectionItem& section : sectionItems)
        onItem(section.name, [this, &grid, section] {
            QAction& clicked = *item(section.name);
            markBeforeClick(clicked);
            toggleSection(grid, clicked, section);
        });
    onItem("mnudivisorias", [this] { mnudivisorias_Click(); });
    onItem("mnusimplex", [this] { mnusimplex_Click(); });
    onItem("mnusinal", [this] { mnusinal_Click(); });
    // The template name is copied into the lambda, and the sheet's items control is read at click
    // time.
    for (const SheetReport& report : sheetReports())
        onItem(qPrintable(report.menuItem), [this, name = report.templateName] {
            printSheetReport(reportEngine, this->sheet.items(), name, &this->sheet);
        });
    onItem("mnuimprimir", [this] { mnuimprimir_Click(); });
    onItem("mnuexcel", [this] { mnuexcel_Click(); });

    QAction* hideTitles = item("mnusinal");
    // The handler reads the check mark on every paint, so changing the mark changes the styling
    // only after a refresh.
    grid.setRowStyleHandler([&grid, hideTitles](int, int row, platform::grid::CellStyle& style) {
        if (hideTitles->isChecked())
            styleTitleRow(grid, row, style);
    });
    connect(&grid, &platform::grid::DataGrid::focusLeft, this,
            [&grid] { setItemMerging(grid, false); });
    connect(&grid, &platform::grid::DataGrid::keyPressed, this,
            [&grid] { setItemMerging(grid, false); });
    connect(&grid, &platform::grid::DataGrid::mousePressed, this,
            [&grid] { setItemMerging(grid, true); });
    connect(&grid, &platform::grid::DataGrid::afterColumnEdit, this,
            [&grid] { setItemMerging(grid, true); });
    connect(&grid, &platform::grid::DataGrid::headerClicked, this,
            &SheetViewCommands::TDBGrid1_HeadClick);
}

// Returns null when the menu bar has no action with that name, and the callers dereference it.
QAction* SheetViewCommands::item(const char* name) const
{
    return sheet.menuBar()->findChild<QAction*>(QLatin1String(name));
}

void SheetViewCommands::Dicas_Click()
{
    tips.click();
}

void SheetViewCommands::mnudivisorias_Click()
{
    QAction& divisions = *item("mnudivisorias");
    // When markBeforeClick reports true, the item ends unchecked and all columns show in the first
    // section. Otherwise the item is only checked again and the layout is left alone.
    if (markBeforeClick(divisions)) {
        divisions.setChecked(false);
        showWithoutDivisions(sheet.grid());
    } else {
        divisions.setChecked(true);
    }
}

void SheetViewCommands::mnusimplex_Click()
{
    showSimplifiedModel(sheet.grid(), sheet.mode());
    // The simplified layout collapses these sections, so their items are cleared to match before
    // the window lays the grid out again.
    for (const char* name : {"mnusaldo", "mnuestamed", "mnuhist", "mnudesc"})
        item(name)->setChecked(false);
    relayout();
}

void SheetViewCommands::mnusinal_Click()
{
    QAction& hideTitles = *item("mnusinal");
    // The message states the new setting, !hidden, before the mark changes. The mark is then set
    // to that same value, so the style handler follows it.
    const bool hidden = markBeforeClick(hideTitles);
    platform::showMessage(titleValuesMessage(!hidden));
    hideTitles.setChecked(!hidden);
    const platform::BusyPointer busy;
    // The grid repaints its rows, asking their styles again under the new mark, and is left on
    // its first row.
    sheet.items().moveFirst();
    sheet.grid().refresh();
}

void SheetViewCommands::mnuimprimir_Click()
{
    printTable(sheet.grid(), sheet.items());
}

void SheetViewCommands::mnuexcel_Click()
{
    // A failed export leaves the three items enabled so the user can try again.
    if (!QuickExcelExport(sheet.grid()))
        return;
    // One export per file bound: binding a file enables them again.
    for (const char* name : {"mnuexcel", "impexcel", "backup"})
        item(name)->setEnabled(false);
}

void SheetViewCommands::TDBGrid1_HeadClick(int column)
{
    // Text28 holds the sort state shared by every column of the sheet.
    HeaderClickSort(sheet.grid(), column, sheet.items(),
                    hiddenBox(sheet, QStringLiteral("Text28")));
}

} // namespace measurement
