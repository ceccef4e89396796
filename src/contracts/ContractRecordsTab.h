#pragma once

#include <QWidget>

#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::db {
class DataNavigator;
class RowValues;
class WriteNotice;
} // namespace platform::db
namespace platform::grid {
class DataGrid;
}
namespace shell {
struct Suite;
}

namespace contracts {

class TabPlacer;
struct ListContract;

// The rows a records tab keeps for the contracts: addenda (table adt) or measurements (med).
enum class ContractRecords { Addenda, Measurements };

// The "Aditamento&s" and "&Medições" tabs, one layout for both: a list of contracts with the
// list's current contract and its totals beside it, the boxes of the current record, the grid
// of the contract's records with its totals underneath, and a bottom bar of commands. The
// banner and the sort state are the window's, shared with the other tabs.
class ContractRecordsTab : public QWidget {
    Q_OBJECT
  public:
    ContractRecordsTab(ContractRecords records, shell::Suite& suite,
                       platform::db::DataNavigator& contractList,
                       platform::db::DataNavigator& recordRows, QLabel& banner,
                       QLineEdit& sortState, QWidget* parent = nullptr);

    void layOut(const TabPlacer& tab);
    // The totals stand under their grid columns.
    void placeTotalPanels();
    void mergeCells(bool merged);
    void setSweepEnabled(bool enabled);
    // The contracts of every company whose name holds `company`.
    void listContractsOfCompany(const QString& company);
    // Every contract in the list, in company order: Command23 / Command22 "&Exibir todas".
    void showAllContracts();

    // The figures the window's chain writes; an empty text clears a panel.
    void showContractedTotal(const QString& text);
    void showBalance(const QString& text);
    // The value total of the listed records, kept also as plain text; nothing clears it and,
    // on the measurements tab, tells that the current contract has no measured total.
    void showRecordsTotal(std::optional<double> total);
    // The days added (addenda) or the measured share (measurements).
    void showSecondTotal(const QString& text);
    // The company the list was narrowed to, and on the measurements tab the sheet's number.
    void showNarrowedTo(const QString& company, const QString& number);

    platform::grid::DataGrid& list() const { return *contractList; }
    QFrame& bar() const { return *buttonBar; }

  signals:
    void sweepClicked();  // "Varrer &Geral"
    void reloadClicked(); // "Refresh"

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildContractSide();
    void buildRecordBoxes();
    void buildRecordsGrid();
    void buildBottomBar();
    void bindBoxes();
    void fitContractListColumns();

    // The commands and grid events (ContractRecordsTabCommands.cpp)
    void connectCommands();
    void newRecord();       // Command16 / Command11 "&Nova"
    void deleteRecord();    // Command17 / Command3 "De&letar"
    void saveRecord();      // Command26 / Command25 "Atualiza&r"
    void showAllRecords();  // Command18 / Command8 "Exibir &todas"
    void filterContracts(); // Command20 / Command21 "Filtrar", Enter in the filter box
    void contractListHeaderClicked(int column);
    void contractListClicked();
    void recordsHeaderClicked(int column);
    void beforeRecordWrite(platform::db::RowValues& row);
    void recordCellChanged(int previousRow);
    void recordColumnButtonClicked(int column);
    void releaseContractListAfterNewRow();
    void checkDateBox();
    bool hasCurrentContract() const;
    ListContract listContract() const;

    const ContractRecords records;
    shell::Suite& suite;
    platform::db::DataNavigator& contractsData; // Data7 or Data8
    platform::db::DataNavigator& recordsData;   // Data3 or Data2
    QLabel& banner;                             // the window's lblcelula
    QLineEdit& sortState;                       // the window's Text54
    platform::db::WriteNotice* savedNotice;     // the banner's saved text, once written
    // After a new measurement the next re-read after a delete lists the whole table, until a
    // move to another contract reads that contract's measurements again.
    bool wholeTableOnNextRead = false;

    // The list's current contract: names given as addenda / measurements.
    platform::grid::DataGrid* contractList; // TDBGrid5 / TDBGrid4
    QLineEdit* companyBox;                  // Text28 / Text31
    QLineEdit* contractNumberBox;           // Text29 / Text30
    QLabel* contractedTotalPanel;           // SSPanel7 / SSPanel4
    QLabel* balancePanel;                   // SSPanel9 / SSPanel8
    QPushButton* showAllContractsButton;    // Command23 / Command22
    QPushButton* sweepButton;               // Command28 / Command24
    QPushButton* reloadButton;              // Command1(1) / Command1(0)

    // The current record
    QWidget* recordBoxes;               // the groups of boxes beside the contract list
    QLineEdit* recordNumberBox;         // Text51 / Text39
    QLineEdit* recordReferenceBox;      // Text52 / Text38
    QLineEdit* recordDateBox;           // Text50 / Text40
    QPushButton* todayButton;           // Command19 / Command12
    QLineEdit* addedDaysBox = nullptr;  // Text53, addenda only
    QLineEdit* recordValueBox;          // Text49 / Text41
    QLineEdit* recordNotesBox;          // Text48 / Text42
    QLineEdit* recordContractNumberBox; // Text46 / Text44, hidden
    QLineEdit* recordCompanyBox;        // Text47 / Text43, hidden
    QLineEdit* recordsTotalBox; // Text61 / Text62, hidden: the value total as its panel shows it
    QLineEdit* showingAllBox = nullptr; // Text55, measurements only, hidden: "s" once all show
    QLineEdit* sheetContractNumberBox = nullptr; // Text58, measurements only, hidden

    // The contract's records
    platform::grid::DataGrid* recordsGrid;          // TDBGrid6 / TDBGrid2
    platform::grid::DataGrid* recordsCompanionGrid; // TDBGrid6a / TDBGrid2a
    QLabel* valueTotalPanel;                        // SSPanel2 / SSPanel1
    // The days added (addenda) or the share of the contract value measured (measurements).
    QLabel* secondTotalPanel; // SSPanel5 / SSPanel6
    QLabel* noRecordsLabel;   // Label50 / Label51

    // The bottom bar
    QFrame* buttonBar;           // Picture3 / Picture6
    QPushButton* newButton;      // Command16 / Command11
    QPushButton* deleteButton;   // Command17 / Command3
    QPushButton* saveButton;     // Command26 / Command25
    QPushButton* showAllButton;  // Command18 / Command8
    QLineEdit* companyFilterBox; // Text56 / Text57
    QPushButton* filterButton;   // Command20 / Command21
};

} // namespace contracts
