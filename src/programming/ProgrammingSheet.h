#pragma once

#include "sheets/ActivitySheetFrame.h"

namespace platform::grid {
class DataGrid;
struct CellStyle;
} // namespace platform::grid
namespace sheets {
class TitleRowOptions;
class WeekendHighlight;
} // namespace sheets

namespace programming {

// The service programming sheet (programacao): one programming file at a time, its activity
// rows in the grid TDBGrid1 over Data1 (table med), its header in the boxes of Frame3 and the
// notes box over Data2 (table Dados), its column visibility over Data4 (table exibb). The entry
// area below the grid adds and deletes rows through the row toolbar Toolbar2. It opens with no
// file; its file session binds one.
class ProgrammingSheet : public sheets::ActivitySheetFrame {
    Q_OBJECT
  public:
    explicit ProgrammingSheet(shell::Suite& suite, QWidget* parent = nullptr);
    ~ProgrammingSheet() override;

    platform::grid::DataGrid& grid() const override { return *sheetGrid; } // TDBGrid1
    void enterFileOpenState() override;
    void enterCopiedFileState() override;
    // The file's column visibility (exibb) on columns 1 to 23.
    void applyFileSettings() override;

  private:
    // Building (ProgrammingSheetControls.cpp)
    void addToolbarButtons();
    void buildGrid();
    void buildOptions();
    void buildMenus();

    // Behaviour (ProgrammingSheet.cpp)
    void connectCommands();
    void load();
    void layOutControls() override;
    // In the fortnightly view the figures take their room first: the days as the layout has them
    // or as wide as their widest figure, then, while every column shows whole, wider towards a
    // three-decimal thousand. Where they do not all fit, the text gives them room: "Serviços"
    // down to a width that still shows a few words, then "Observações" and then the days as laid
    // out, each down to its heading's width; the columns past the grid's edge are reached by
    // scrolling. "Serviços" takes what the grid leaves beside every other column, never the room
    // of a column out of view. A width the user gave a column stays.
    void shareServiceWidth();
    void layOutDays();
    void onActivated() override;
    void onNewClicked() override;
    void onOpenClicked() override;
    void onFileLeaving() override;
    void connectTitlesAndViews(); // ProgrammingSheetViews.cpp
    void styleDayCell(int row, int column, platform::grid::CellStyle& style) const;

    platform::grid::DataGrid* sheetGrid; // TDBGrid1
    int laidOutDayWidth = 0;             // pixels, the day columns' width in the layout
    sheets::TitleRowOptions* titleOptions = nullptr;
    QList<sheets::WeekendHighlight*> weekendHighlights; // SSCheck1, SSCheck2
};

} // namespace programming
