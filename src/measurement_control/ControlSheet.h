#pragma once

#include "measurement_control/ChartGeneration.h"
#include "sheets/ActivitySheetFrame.h"

class QComboBox;
class QCheckBox;
class QScrollArea;

namespace platform::grid {
class DataGrid;
}
namespace sheets {
class TitleRowOptions;
}

namespace measurement_control {

struct TotalsCell;

// The measurement control sheet (medic): one control file at a time, its activity rows with a
// unit price and a quantity and a value per period in the rows grid TDBGrid1 over Data1 (table
// med), the period totals in the unbound grid TDBGrid2 right under it, both in the scrolling
// area SSScroll1 that moves them sideways together; the header boxes, the title and period
// boxes and the options over Data2 (table Dados); Data4 on exibb, bound and never applied. It
// opens with no file; its file session binds one.
class ControlSheet : public sheets::ActivitySheetFrame {
    Q_OBJECT
  public:
    explicit ControlSheet(shell::Suite& suite, QWidget* parent = nullptr);
    ~ControlSheet() override;

    platform::grid::DataGrid& grid() const override { return *rowsGrid; } // TDBGrid1
    void enterFileOpenState() override;
    // The period layout of the file's own count and unit; the file's column row is not applied.
    void applyFileSettings() override;
    // What the chart generation reads: each period's group caption and size in the rows grid,
    // the totals the last run left in the totals grid, and the title box.
    ChartSource chartSource() const;

  private:
    // Building (ControlSheetControls.cpp)
    void addToolbarButtons();
    void buildTitleBoxes();
    void buildGrids();
    void buildTotalsButtons();
    void buildOptions();
    void buildMenus();

    // Behaviour (ControlSheet.cpp)
    void connectCommands();
    void load();
    void layOutControls() override;
    void onActivated() override;
    void onNewClicked() override;
    void onOpenClicked() override;
    void beforeHeaderUpdate() override;
    // New and open clear the totals and the chart button: no chart of one file's totals under
    // another file's title.
    void onFileEntered() override;
    // "Totalizar": the planned and realized totals of every period of the rows in view.
    void onTotalsClicked();
    void clearTotals();
    void showTotals(const QList<TotalsCell>& cells);
    void applyPeriodLayout();
    void applyFormulaHighlight();
    void connectTitlesAndViews(); // ControlSheetViews.cpp
    // The totals grid under the rows grid: the same first column in every group, and the group
    // sizes and column widths of whichever grid was resized.
    void alignTotalsScroll();
    // The totals grid holds no rows: its heading line (the planned totals), the scroll bar its
    // column groups keep under their columns (or the least height their tables take) and its
    // footer line (the realized totals).
    int totalsLinesHeight() const;
    void copyGroupSizes(const platform::grid::DataGrid& from, platform::grid::DataGrid& to,
                        int resizedColumn = -1);
    // Each shown column group exactly as wide as its columns and its caption need, each column
    // and group the same in both grids, so that no group cuts a column; the grids as wide as
    // their groups side by side and the scrolling area's extent beyond them.
    void fitGroupsToColumns();
    void levelColumnWidths(int group);

    QComboBox* titleBox;                  // Combo3
    QComboBox* countBox;                  // Combo4
    QComboBox* unitBox;                   // Combo5
    QScrollArea* scrollArea;              // SSScroll1
    QWidget* scrolled;                    // what SSScroll1 moves: both grids
    platform::grid::DataGrid* rowsGrid;   // TDBGrid1
    platform::grid::DataGrid* totalsGrid; // TDBGrid2
    QPushButton* totalsButton;            // SSCommand5
    QPushButton* chartButton;             // SSCommand6
    QCheckBox* highlightBox;              // SSCheck2
    sheets::TitleRowOptions* titleOptions = nullptr;
    bool layingOut = false; // the count box set back to the most periods
    bool aligning = false;  // one grid following the other
    bool fitting = false;   // the groups taking their columns' widths
};

} // namespace measurement_control
