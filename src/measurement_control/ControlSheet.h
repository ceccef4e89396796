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
class QScrollArea;
class QToolBar;

namespace platform::db {
class DataControl;
}
namespace platform::grid {
class DataGrid;
}
namespace shell {
struct Suite;
}
namespace sheets {
class ActivityRowOperations;
class TitleRowOptions;
} // namespace sheets

namespace measurement_control {

// The measurement control sheet (medic): one control file at a time, its activity rows with a
// unit price and a quantity and a value per period in the rows grid TDBGrid1 over Data1 (table
// med), the period totals in the unbound grid TDBGrid2 right under it, both in the scrolling
// area SSScroll1 that moves them sideways together; the header boxes, the title and period
// boxes and the options over Data2 (table Dados); Data4 on exibb, bound and never applied. It
// opens with no file; its file session binds one.
class ControlSheet : public QMainWindow, public sheets::SheetView {
    Q_OBJECT
  public:
    explicit ControlSheet(shell::Suite& suite, QWidget* parent = nullptr);
    ~ControlSheet() override;

    QMainWindow& window() override { return *this; }
    platform::grid::DataGrid& grid() const override { return *rowsGrid; }         // TDBGrid1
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
    // The period layout of the file's own count and unit; the file's column row is not applied.
    void applyFileSettings() override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // Building (ControlSheetControls.cpp)
    void buildStrip();
    void buildHeaderFrame();
    void buildGrids();
    void buildEntryArea();
    void buildOptionsArea();
    void buildMenus();

    // Behaviour (ControlSheet.cpp)
    void connectCommands();
    void connectTitlesAndViews(); // ControlSheetViews.cpp
    void Form_Load();
    void Form_Resize();
    void Form_Activate();
    void Toolbar1_ButtonClick(const QString& key);
    void Toolbar2_ButtonClick(const QString& key);
    void onNewClicked();
    void playTransition();
    void ApplyPeriodLayout();
    void ApplyFormulaHighlight();
    // The totals grid under the rows grid: the same first column in every group, and the group
    // sizes and column widths of whichever grid was resized.
    void alignTotalsScroll();
    void copyGroupSizes(const platform::grid::DataGrid& from, platform::grid::DataGrid& to,
                        int resizedColumn = -1);

    shell::Suite& suite;
    platform::db::DataControl* itemControl;       // Data1
    platform::db::DataControl* headerControl;     // Data2
    platform::db::DataControl* visibilityControl; // Data4
    shell::FileSession session;
    sheets::SheetFrame frame; // the menus, toolbar buttons and header boxes by name

    QFrame* strip;        // SSTransition1
    QToolBar* toolbar;    // Toolbar1
    QPlainTextEdit* tips; // Text27
    QComboBox* titleBox;  // Combo3
    QComboBox* countBox;  // Combo4
    QComboBox* unitBox;   // Combo5
    QLineEdit* tipCount;  // Text4
    QLineEdit* sortState; // Text28
    QFrame* headerFrame;  // Frame3
    QList<QLineEdit*> boxes;
    QPushButton* dateButton;              // SSCommand1
    QScrollArea* scrollArea;              // SSScroll1
    QWidget* scrolled;                    // what SSScroll1 moves: both grids
    platform::grid::DataGrid* rowsGrid;   // TDBGrid1
    platform::grid::DataGrid* totalsGrid; // TDBGrid2
    QPlainTextEdit* notesBox;             // Text5
    QGroupBox* entryArea;                 // Frame1
    QToolBar* rowToolbar;                 // Toolbar2
    QList<QWidget*> rowBoxes;             // Text1, Text6, Text7, Combo1, SSCheck4
    QList<QWidget*> entryBoxes;           // Text10, Text9, Text8, Combo2, SSCheck5
    QPushButton* totalsButton;            // SSCommand5
    QPushButton* chartButton;             // SSCommand6
    QGroupBox* optionsArea;               // Frame2
    QPushButton* modeButton;              // SSCommand2
    QCheckBox* highlightBox;              // SSCheck2
    shell::TipCycler tipCycler;
    sheets::ActivityRowOperations* rowOperations = nullptr;
    sheets::TitleRowOptions* titleOptions = nullptr;
    bool layingOut = false; // the count box set back to the most periods
    bool aligning = false;  // one grid following the other
};

} // namespace measurement_control
