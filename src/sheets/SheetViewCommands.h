#pragma once

#include "platform/report/ReportEngine.h"
#include "sheets/QuickExport.h"
#include "sheets/SectionToggles.h"
#include "sheets/SheetPrinting.h"
#include "sheets/TitleRows.h"
#include "shell/TipCycler.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>

#include <functional>

namespace platform::grid {
class DataGrid;
}

namespace sheets {

class SheetView;

// What a sheet gives its view commands: its section items, its reports, its tips, its title
// test, the column that merges equal cells, its two rearrangements of the grid, its quick export
// and its header-click sort.
struct ViewCommandsSetup {
    QList<SectionItem> sectionItems;
    QList<SheetReport> reports;
    QMap<int, QString> tips;
    int tipsReset = 0;
    TitleTest isTitle;
    int mergedColumn = 0; // merges runs of equal cells, but not while the user works in cells
    int mergedSection = 0;
    // Before a section command: the sections' shares it works from, where the sheet shares the
    // width otherwise while its sections are as designed.
    std::function<void(platform::grid::DataGrid&)> designShares;
    std::function<void(platform::grid::DataGrid&)> showWithoutDivisions;
    std::function<void(platform::grid::DataGrid&)> showSimplifiedModel;
    QuickExportChoice quickExport;
    QStringList disabledAfterExport; // until the next file bound, which enables them again
    std::function<void(SheetView&, int column)> sortByHeader;
};

// A sheet's commands of layout, title rows, printing, quick export, sorting and tips, hooked to
// its items by the family's given names: the section items, the reports' items and the view,
// print and quick export items of sheets/SheetMenuNames.h.
class SheetViewCommands : public QObject {
    Q_OBJECT
  public:
    SheetViewCommands(SheetView& sheet, ViewCommandsSetup setup);

    void showNextTip(); // the toolbar button "Dicas"

  private:
    void giveDesignShares();
    void toggleDivisions();
    void showSimplifiedModel();
    void toggleTitleValues();
    void exportQuickly();

    SheetView& sheet;
    ViewCommandsSetup setup;
    platform::report::ReportEngine reportEngine;
    shell::TipCycler tips;
};

} // namespace sheets
