#pragma once

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::db {
class DataControl;
class DataNavigator;
} // namespace platform::db
namespace platform::grid {
class DataGrid;
}
namespace shell {
struct Suite;
}

namespace documents {

class DocumentsHome;
struct SheetShape;
struct SectorSource;

// The documents sheet (Velmor): the entries of the register the home page has open, edited in
// place in the grid, with the row rules run by every write of a line (empty dates, the sector,
// the slack, the search lock), "Nova", "Del", help and the way back to the home page. The
// home page's "Gerenciar" shapes it (applyShape); the flow analysis, the file viewer and the
// styles are opened from its bottom strip.
class DocumentsSheet : public QWidget {
    Q_OBJECT
  public:
    explicit DocumentsSheet(shell::Suite& suite, QWidget* parent = nullptr);
    ~DocumentsSheet() override;

    platform::db::DataControl& rows() const { return *documentRows; }
    platform::grid::DataGrid& grid() const { return *sheetGrid; }

    // The layout "Gerenciar" gives the grid, starting from the design whatever an earlier run
    // left; in one-section mode the grid's text and heading text colours too, when given.
    void applyShape(const SheetShape& shape, const QColor& textColour = {},
                    const QColor& headingColour = {});

    void onNewClicked();
    void onDeleteClicked();
    void onCloseClicked();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildTopStrip();
    void buildBottomStrip();
    void buildGrid();
    void connectRules();
    void load();
    void bindToHomeFile();
    void fillSearchFields();
    void applyResizeRules();
    void keepHeadingWordsWhole();
    void shareSections();
    void onCellAccepted(int column);
    void onCellButtonClicked(int column);
    void pickPath();
    void lockSearch();
    void showTitleAfterMoves();
    void showCurrentTitle();
    DocumentsHome* home() const;
    SectorSource sectorSource() const;
    bool oneSectionChosen() const;

    shell::Suite& suite;
    QFrame* topStrip;                        // Picture1
    QFrame* editFrame;                       // Frame1
    QPushButton* deleteButton;               // Command7
    QPushButton* newButton;                  // Command6
    QLabel* searchFieldLabel;                // Label1
    QComboBox* searchFieldBox;               // Combo3
    QLabel* criterionLabel;                  // Label2
    QLineEdit* criterionBox;                 // Text45
    QPushButton* searchButton;               // Command3
    QLineEdit* sortState;                    // Text1
    QFrame* bottomStrip;                     // Picture2
    platform::db::DataNavigator* navigator;  // Data1
    platform::db::DataControl* documentRows; // Data1's control
    platform::grid::DataGrid* sheetGrid;     // TDBGrid1
    bool lineBeingSaved = false;             // its write rules ran, its write has not ended
    bool titlePending = false;               // a move's title waits for the run's end
    bool sectionsShared = true;              // false in the one-section layout
    int stretchedColumn = -1;                // takes the room the sections' columns leave
};

} // namespace documents
