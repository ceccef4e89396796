#pragma once

#include "measurement/SheetMode.h"
#include "sheets/SheetWindow.h"

class QPushButton;

namespace platform::grid {
class DataGrid;
}
namespace shell {
struct Suite;
}

namespace sheets {
class SheetViewCommands;
}

namespace measurement {

struct SheetDesign;

// The measurement sheet window, by quantity (medicao) or by percentage (medicaoperc): one
// measurement file at a time, its rows in the sectioned grid TDBGrid1 over Data1 (table med),
// its header in the boxes of Frame3 and the notes box over Data2 (table Dados). It opens with no
// file; the file commands bind one through the window's file session.
class MeasurementSheet : public sheets::SheetWindow {
    Q_OBJECT
  public:
    MeasurementSheet(shell::Suite& suite, SheetMode mode, QWidget* parent = nullptr);
    ~MeasurementSheet() override;

    SheetMode mode() const { return sheetMode; }

    // What the family's pieces and the module's other windows and commands use of the sheet
    // beyond the window every sheet stands on.
    platform::grid::DataGrid& grid() const override { return *sheetGrid; } // TDBGrid1
    void relayout() override { layOutControls(); }
    void enterFileOpenState() override;
    // The column chooser shown and closed at once, which applies the file's column visibility.
    void applyFileSettings() override;

    QString filePath() const;          // empty while no file is bound
    QString contractValueText() const; // the box "Valor do contrato"
    void enableSave(bool enabled);     // toolbar button "A&tualizar"
    bool isSaveEnabled() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // Building (MeasurementSheetControls.cpp)
    void buildStrip();
    void buildHeaderFrame();
    void buildGridAndNotes();
    void buildMenus();

    // Behaviour (MeasurementSheet.cpp)
    void connectCommands();
    void load();
    void layOutControls();
    void onActivated();
    void onToolbarButton(const QString& key);
    void onOpenClicked();
    void onSaveClicked();
    bool closeFileWindows();

    // The rows and their totals (MeasurementSheetRows.cpp)
    void onCellEdited(int column);
    void onInsertRowClicked();
    void onDeleteRowClicked();
    void onTotalsClicked();

    shell::Suite& suite;
    SheetMode sheetMode;
    const SheetDesign& design;

    QPushButton* totalsButton;           // SSCommand5
    platform::grid::DataGrid* sheetGrid; // TDBGrid1
    // Layouts, title rows, prints, quick export, sorting and tips.
    sheets::SheetViewCommands* viewCommands = nullptr;
};

} // namespace measurement
