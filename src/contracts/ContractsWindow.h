#pragma once

#include "contracts/ContractAlerts.h"
#include "contracts/ContractDataControls.h"
#include "contracts/ContractIndex.h"
#include "contracts/ContractListTotals.h"
#include "contracts/ContractQueries.h"
#include "platform/database/Database.h"
#include "platform/report/ReportEngine.h"
#include "shell/FileSession.h"
#include "shell/TipCycler.h"

#include <QHash>
#include <QMainWindow>

#include <memory>
#include <optional>
#include <set>

class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;

namespace platform::db {
class DataControl;
class RowValues;
} // namespace platform::db
namespace shell {
struct Suite;
}

namespace contracts {

class ContractFileCommands;
class ContractNotesTab;
class ContractRecordsTab;
class ContractSheetTab;
struct SweptTables;
class WelcomeTab;

// The contracts window: one contracts file at a time, in five tabs (welcome and alert
// settings, contract sheet, addenda, measurements, notes) over eight data controls on that
// file. It opens on the program's default contracts file.
class ContractsWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit ContractsWindow(shell::Suite& suite, QWidget* parent = nullptr);
    ~ContractsWindow() override;

    // The program folder's "\Contratos\contratos.mdb".
    static QString defaultFilePath();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Building (ContractsWindowControls.cpp)
    void buildTopBar();
    void buildDataControls();
    void buildTabs();
    void buildMenus();

    // Load and window behaviour (ContractsWindow.cpp)
    void load();
    void openFile(const QString& path);
    void connectFileCommands();
    void onTotalizeClicked(); // Command31 "&Totalizar"
    void connectReports();
    void connectSweeps();
    void onSweepAllClicked(); // Command29 "Varrer &Geral"
    void sweepTab(SweptTab tab);
    void runSweep(const SweepPlan& plan, platform::db::DataControl& list);
    // The sheet's sweep (ContractsWindowSweep.cpp)
    void sweepSheet(const QList<int>& rows);
    bool needsMoveTo(int row) const;
    void visitWithoutMoving(const SweptTables& tables, int row);
    void showSweepProgress(int row);
    void applyTheme();
    void fitToWindow();
    void onTabChanged(); // SSTab1
    void mergeCells(bool merged);
    void reportRefusedWrite(platform::db::DataControl* control);

    // The chain that keeps the data controls in step (ContractsWindow.cpp)
    void connectChain();
    void onContractMoved();            // Data6, the sheet
    void onAddendaContractMoved();     // Data7
    void onMeasurementContractMoved(); // Data8
    void onMeasurementMoved();         // Data2
    void onAddendumMoved();            // Data3
    void showContractsTotal();         // of the sheet's rows, under the sheet
    // The total of a field over a control's rows; a value that is not a number counts as 0
    // after a warning. Nothing when the control has no such field.
    std::optional<double> checkedColumnTotal(const platform::db::DataControl& control,
                                             const QString& field);
    // Says once for each field of each table while a file is open that a cell of the field
    // holds what is not a number, naming the cell; nothing when the total is whole.
    void warnOfInvalidCells(const platform::db::DataControl& rows, const QString& field,
                            const ColumnTotal& total);
    // The contracts of one company and number, found by key among the whole table's rows.
    RecordSource contractsOf(const QString& company, const QString& number);
    const ContractIndex* contractIndex();
    RecordSource recordsOf(const QString& table, const QString& company, const QString& number);
    void showMeasuredFigures();
    void showBalance();
    void forgetShownAlerts();
    // Whether the alerts of the sheet's row are due: once for each contract another follows,
    // and again for the same row once the stored figures its alerts read changed. Remembers it
    // as shown.
    bool takeAlertTurn(const platform::db::DataControl& sheet, int row);
    void showContractAlerts();
    void checkAlertsOf(const platform::db::RowValues& contract, const QVariantList& addendaValues,
                       const QVariantList& addendaDays);
    void showMeasurementOverValueAlert();
    void showAlert(const ContractAlert& alert);

    shell::Suite& suite;
    shell::FileSession session; // the open contracts file
    std::unique_ptr<ContractFileCommands> fileCommands;
    platform::report::ReportEngine reportEngine;
    std::unique_ptr<shell::TipCycler> tips;
    ContractDataControls data;
    ListTotals totals;
    std::optional<ContractIndex> contractsByKey; // of Data1's rows, made when first needed
    struct RecordsByContract {
        platform::db::Database::WriteMark mark;
        QString path;
        std::optional<StoredContractIndex> index;
    };
    QHash<QString, RecordsByContract> recordsByKey; // "adt" and "med", read when first needed
    bool sheetMoving = false;           // the sheet's reposition is moving the two tab lists
    std::set<QString> invalidCellsTold; // "table.field", since the file was opened
    struct AlertedContract {
        QString key; // company and number
        qint64 rowid = 0;
        QVariantList figures; // what the alerts read of the row besides its key
    };
    std::optional<AlertedContract> alertedContract; // the sheet row whose alerts were last shown
    QString measurementListContract;    // the measurements list's contract at its last move
    bool measurementAlertShown = false; // for that contract

    // The top bar and the tabs
    QFrame* topBar;          // Picture1
    QPushButton* tipsButton; // SSCommand6
    QLabel* banner;          // lblcelula
    QTabWidget* tabs;        // SSTab1
    WelcomeTab* welcomeTab;
    ContractSheetTab* sheetTab;
    ContractRecordsTab* addendaTab;
    ContractRecordsTab* measurementsTab;
    ContractNotesTab* notesTab;
};

// Makes the contracts window known to the registry as "Demonstrat".
void registerContractWindows(shell::Suite& suite);

} // namespace contracts
