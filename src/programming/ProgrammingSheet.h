#pragma once

#include "sheets/SheetFrame.h"
#include "sheets/SheetView.h"
#include "shell/FileSession.h"
#include "shell/TipCycler.h"

#include <QMainWindow>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolBar;

namespace platform::db {
class DataControl;
}
namespace platform::grid {
class DataGrid;
struct CellStyle;
} // namespace platform::grid
namespace shell {
struct Suite;
}
namespace sheets {
class ActivityRowOperations;
class TitleRowOptions;
class WeekendHighlight;
} // namespace sheets

namespace programming {

// The service programming sheet (programacao): one programming file at a time, its activity
// rows in the grid TDBGrid1 over Data1 (table med), its header in the boxes of Frame3 and the
// notes box over Data2 (table Dados), its column visibility over Data4 (table exibb). The entry
// area below the grid adds and deletes rows through the row toolbar Toolbar2. It opens with no
// file; its file session binds one.
class ProgrammingSheet : public QMainWindow, public sheets::SheetView {
    Q_OBJECT
  public:
    explicit ProgrammingSheet(shell::Suite& suite, QWidget* parent = nullptr);
    ~ProgrammingSheet() override;

    QMainWindow& window() override { return *this; }
    platform::grid::DataGrid& grid() const override { return *sheetGrid; }        // TDBGrid1
    platform::db::DataControl& items() const override { return *itemControl; }    // Data1, med
    platform::db::DataControl& header() const override { return *headerControl; } // Data2, Dados
    const QList<QLineEdit*>& headerBoxes() const override { return boxes; }
    QAction& item(const QString& name) const override { return frame.item(name); }
    QPlainTextEdit& tipsBox() const override { return *tips; }
    QLineEdit& tipCounter() const override { return *tipCount; }
    QLineEdit& sortBox() const override { return *sortState; }
    shell::FileSession& fileSession() override { return session; }
    void relayout() override { Form_Resize(); }
    void enterFileOpenState() override;
    void enterCopiedFileState() override;
    // The file's column visibility (exibb) on columns 1 to 23.
    void applyFileSettings() override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // Building (ProgrammingSheetControls.cpp)
    void buildStrip();
    void buildHeaderFrame();
    void buildGrid();
    void buildEntryArea();
    void buildOptionsArea();
    void buildMenus();

    // Behaviour (ProgrammingSheet.cpp)
    void connectCommands();
    void connectTitlesAndViews(); // ProgrammingSheetViews.cpp
    void Form_Load();
    void Form_Resize();
    void Form_Activate();
    void Toolbar1_ButtonClick(const QString& key);
    void Toolbar2_ButtonClick(const QString& key);
    void playTransition();
    void enableFileCommands();
    void TDBGrid1_Click();
    void styleDayCell(int row, int column, platform::grid::CellStyle& style) const;

    shell::Suite& suite;
    platform::db::DataControl* itemControl;       // Data1
    platform::db::DataControl* headerControl;     // Data2
    platform::db::DataControl* visibilityControl; // Data4
    shell::FileSession session;
    sheets::SheetFrame frame; // the menus, toolbar buttons and header boxes by name

    QFrame* strip;        // SSTransition1
    QToolBar* toolbar;    // Toolbar1
    QPlainTextEdit* tips; // Text27
    QLineEdit* tipCount;  // Text4
    QLineEdit* sortState; // Text28
    QFrame* headerFrame;  // Frame3
    QList<QLineEdit*> boxes;
    QPushButton* dateButton;             // SSCommand1
    platform::grid::DataGrid* sheetGrid; // TDBGrid1
    QPlainTextEdit* notesBox;            // Text5
    QGroupBox* entryArea;                // Frame1
    QToolBar* rowToolbar;                // Toolbar2
    QList<QWidget*> rowBoxes;            // Text1, Text6, Text7, Combo1, SSCheck4
    QList<QWidget*> entryBoxes;          // Text10, Text9, Text8, Combo2, SSCheck5
    QGroupBox* optionsArea;              // Frame2
    QPushButton* modeButton;             // SSCommand2
    shell::TipCycler tipCycler;
    sheets::ActivityRowOperations* rowOperations = nullptr;
    sheets::TitleRowOptions* titleOptions = nullptr;
    QList<sheets::WeekendHighlight*> weekendHighlights; // SSCheck1, SSCheck2
};

} // namespace programming
