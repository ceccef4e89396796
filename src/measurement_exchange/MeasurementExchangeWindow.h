#pragma once

#include "shell/FileSession.h"

#include <QColor>
#include <QElapsedTimer>
#include <QVariantList>
#include <QWidget>

#include <memory>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace platform::db {
class DataControl;
class DataNavigator;
} // namespace platform::db
namespace platform::grid {
class DataGrid;
}
namespace platform::workbook {
class SheetNavigator;
class SheetSource;
} // namespace platform::workbook
namespace shell {
struct Suite;
}

namespace measurement_exchange {

// The exchange window ("ExcelInsum"): a sheet of the exchange workbook on the left, the rows of a
// measurement file on the right, and the transfers of rows between them, all rows or the current
// one, in either direction. Both measurement sheets open it by its kind; it works on its own
// workbook and its own file, and takes only its strips' colour from the quantity sheet.
class MeasurementExchangeWindow : public QWidget {
    Q_OBJECT
  public:
    explicit MeasurementExchangeWindow(shell::Suite& suite, QWidget* parent = nullptr);
    ~MeasurementExchangeWindow() override;

    // The colour of the strips, the workbook frame and the two data controls: the quantity
    // sheet's window colour, taken at load; a caller may give another.
    QColor stripColour() const { return strips; }
    void setStripColour(const QColor& colour);

  signals:
    // The progress label was set to `text` during a transfer.
    void progressShown(const QString& text);
    // The sheet being opened was read up to `percent`.
    void sheetReadProgress(int percent);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildTopStrip();
    void buildGrids();
    void buildBottomStrips();
    void placeControls();

    void load();
    void takeQuantitySheetColour();
    bool loadExchangeSheet(QString* error);
    void showReading(int percent);
    void onSheetChosen();
    void onChooseWorkbookClicked();
    void showSheetRowCount();
    void onFileRowMoved();
    void openHelp();
    void onCloseClicked();

    // The measurement file (MeasurementExchangeWindowFiles.cpp)
    shell::FileKind fileKind() const;
    void fileEntered();
    void addFirstRow();
    void onNewFileClicked();
    void onOpenFileClicked();
    bool fileBound() const;

    // The transfers (MeasurementExchangeWindowTransfers.cpp)
    void copyFileIntoSheet();    // SSCommand1: every file row
    void copySheetIntoFile();    // SSCommand2: every sheet row
    void copyFileRowIntoSheet(); // SSCommand3: the current file row
    void copySheetRowIntoFile(); // SSCommand5: the current sheet row
    bool confirmed(const QString& question) const;
    bool progressDue(int done, int total);
    void showProgress(const QString& text, bool force);
    QVariantList currentFileValues() const;
    QList<int> sheetPositions() const; // of the paired columns in the sheet, -1 where missing
    QVariantList sheetValues(int row, const QList<int>& positions) const;

    shell::Suite& suite;
    QColor strips;
    platform::workbook::SheetSource* sheet;
    std::unique_ptr<shell::FileSession> session;
    bool orderedRows = false;   // the open command has set the file's ordered record source
    QElapsedTimer sinceShown;   // the progress of a copy is shown at each whole percent
    QElapsedTimer sincePainted; // the progress is painted a few times a second

    QFrame* topStrip;            // Picture1
    QPushButton* copySheetRow;   // SSCommand5
    QPushButton* copySheet;      // SSCommand2
    QPushButton* copyFile;       // SSCommand1
    QPushButton* copyFileRow;    // SSCommand3
    QProgressBar* progressBar;   // ProgressBar1
    QPushButton* newFileButton;  // Command3
    QPushButton* openFileButton; // Command6
    QPushButton* helpButton;     // SSCommand4
    QPushButton* closeButton;    // Command1

    platform::grid::DataGrid* sheetGrid; // DBGrid1
    platform::grid::DataGrid* fileGrid;  // DBGrid2

    QFrame* dataStrip;                             // Picture3
    platform::workbook::SheetNavigator* sheetData; // Data1
    platform::db::DataNavigator* fileData;         // Data2
    QFrame* workbookStrip;                         // Picture2
    QGroupBox* workbookFrame;                      // Frame1
    QPushButton* chooseWorkbook;                   // Command2
    QLineEdit* workbookPath;                       // Text2
    QLabel* sheetLabel;                            // Label2
    QComboBox* sheetList;                          // Combo2
    QComboBox* driverList;                         // Combo1
    QLabel* progressLabel;                         // Label3
};

// Makes the exchange window known to the registry as "ExcelInsum".
void registerExchangeWindow(shell::Suite& suite);

} // namespace measurement_exchange
