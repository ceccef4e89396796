#pragma once

#include <QList>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::db {
class DataControl;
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

struct RecordSource;
class TabPlacer;

// The "&Cadastro" tab, the contract sheet: the contracts of the view in a grid, the current
// contract in boxes, and the commands that add, delete, save, filter and sort them. Its view is
// the window's contract control; the drop-down lists of the grid take their values from the
// window's second control on the contracts table.
class ContractSheetTab : public QWidget {
    Q_OBJECT
  public:
    ContractSheetTab(shell::Suite& suite, platform::db::DataNavigator& contracts,
                     platform::db::DataControl& contractChoices, QLabel& banner,
                     QLineEdit& sortState, QWidget* parent = nullptr);
    ~ContractSheetTab() override;

    void layOut(const TabPlacer& tab);
    // Fills the lists of contract types and filter kinds.
    void fillLists();
    void mergeCells(bool merged);
    // The company of the sheet's current row; nothing without a current row.
    std::optional<QString> currentCompany() const;
    // Writes what was typed into the current contract; false when the file refused it.
    bool writeCurrentContract();
    // The boxes that the settings lock disables with the firm's settings.
    QList<QWidget*> settingsLockedBoxes() const;

    // The total of the sheet's contract values; an empty text clears it.
    void showContractsTotal(const QString& text);
    // The recovery command "&Totalizar", offered once a reposition failed, until the window
    // has recovered.
    void enableTotalize(bool enabled = true);

    platform::grid::DataGrid& grid() const { return *contractsGrid; }
    QComboBox& typeList() const { return *contractTypeList; }
    QFrame& bar() const { return *buttonBar; }

  signals:
    void totalizeClicked();
    void contractSaved(); // "Atualizar" wrote the current contract

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // "Total dos Contratos" against the right of the tab, wider than its design where its total
    // needs it, into the room beside "Totalizar".
    void placeContractsTotal();
    void buildDetailBoxes();
    void buildGrids(platform::db::DataControl& contractChoices);
    void buildBottomBar();
    void bindDetailBoxes();
    void connectCommands();

    // The commands and grid events (ContractSheetTabCommands.cpp)
    void onNewClicked();                // Command13 "&Nova"
    void onDeleteClicked();             // Command14 "De&letar"
    void onSaveClicked();               // Command27 "Atualiza&r"
    void onFilterClicked();             // Command15 "Filtrar", Enter in Text45
    void onFilterKindChosen(int index); // Combo3
    void beforeContractWrite(platform::db::RowValues& row);
    void contractCellChanged(int previousRow);
    void contractColumnButtonClicked(int column);
    void contractsHeaderClicked(int column);
    void onCalculateTermClicked(); // SSCommand8
    void onCheckCnpjClicked();     // SSCommand3
    void onTodayClicked();         // Command10
    void refreshSheetGrids();
    void showNothingFound(bool messageFirst);
    void showSheetView(const RecordSource& source, bool messageFirst);

    shell::Suite& suite;
    platform::db::DataNavigator& contracts; // Data6
    QLabel& banner;
    QLineEdit& sortState;
    platform::db::WriteNotice* savedNotice; // the banner's saved text, once written

    // The current contract
    QWidget* detailBoxes;             // the groups of boxes above the grid
    QLineEdit* orderNumberBox;        // Text17
    QLineEdit* companyBox;            // Text6
    QLineEdit* addressBox;            // Text7
    QLineEdit* cityBox;               // Text15
    QLineEdit* referenceBox;          // Text18
    QLineEdit* cnpjBox;               // Text25
    QPushButton* checkCnpjButton;     // SSCommand3
    QComboBox* contractTypeList;      // Combo1
    QLineEdit* contractNumberBox;     // Text14
    QLineEdit* valueBox;              // Text20
    QLineEdit* purchaseOrderBox;      // Text23
    QLineEdit* artBox;                // Text24
    QLineEdit* fundsBox;              // Text21
    QLineEdit* objectBox;             // Text19
    QLineEdit* dateBox;               // Text12
    QPushButton* todayButton;         // Command10
    QLineEdit* termBox;               // Text22
    QLineEdit* completionDateBox;     // Text13
    QLineEdit* workingDaysBox;        // Text27
    QLineEdit* yearBox;               // Text26
    QPushButton* calculateTermButton; // SSCommand8
    QCheckBox* selectedCheck;         // Check2
    QList<QWidget*> editBoxes;        // a key released in one of them marks unsaved edits

    // The contracts of the view
    platform::grid::DataGrid* contractsGrid;          // TDBGrid1
    platform::grid::DataGrid* contractsCompanionGrid; // TDBGrid1a
    QLabel* contractsTotalPanel;                      // SSPanel3
    static constexpr int totalPanelWidth = 1440;      // twips, as designed
    int totalPanelRight = 0;                          // pixels: where the layout ends it
    QLabel* contractsTotalLabel;

    // The bottom bar and the commands beside it
    QFrame* buttonBar;                 // Picture5
    QPushButton* newContractButton;    // Command13
    QPushButton* deleteContractButton; // Command14
    QPushButton* saveContractButton;   // Command27
    QComboBox* filterKindList;         // Combo3
    QLineEdit* companyFilterBox;       // Text45
    QPushButton* filterButton;         // Command15
    QPushButton* totalizeButton;       // Command31
    QPushButton* alertsButton;         // Command2, hidden
};

} // namespace contracts
