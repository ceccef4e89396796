#pragma once

#include "platform/database/Database.h"
#include "shell/TipCycler.h"

#include <QList>
#include <QMainWindow>

#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace platform::db {
class DataControl;
class DataNavigator;
} // namespace platform::db
namespace platform::grid {
class DataGrid;
}
namespace shell {
struct Suite;
} // namespace shell

namespace contracts {

struct RecordSource;

// The contracts window: one contracts file at a time, in five tabs (welcome and alert
// settings, contract sheet, addenda, measurements, notes) over eight data controls on that
// file. It opens on the program's default contracts file.
class Demonstrat : public QMainWindow {
    Q_OBJECT
  public:
    explicit Demonstrat(shell::Suite& suite, QWidget* parent = nullptr);
    ~Demonstrat() override;

    // The program folder's "\Contratos\contratos.mdb".
    static QString defaultFilePath();

    // The banner every part of the window writes its hints and results into.
    void showBanner(const QString& text);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Building (ContractsWindowControls.cpp)
    void buildTopBar();
    void buildWelcomeTab();
    void buildSheetTab();
    void buildAddendaTab();
    void buildMeasurementsTab();
    void buildNotesTab();
    void buildMenus();
    void bindSheetBoxes();
    void bindOtherBoxes();
    QWidget* newTab(const QString& caption);

    // Load and window behaviour (ContractsWindow.cpp)
    void Form_Load();
    bool openFile(const QString& path);
    void applyTheme();
    void applySettingsLock(bool locked);
    void Command30_Click();
    void placeTotalPanels();
    void Form_Resize();
    void layoutSheetTab();
    struct ListTab {
        QWidget* tab;
        platform::grid::DataGrid* list;
        QWidget* boxes;
        platform::grid::DataGrid* grid;
        platform::grid::DataGrid* companion;
        int companionHeight; // twips
        QWidget* bar;
        QWidget* totalPanel;
        QWidget* balancePanel;
        QWidget* totalLabel;
    };
    void layoutListTab(const ListTab& page);
    void layoutNotesTab();
    void SSTab1_Click();
    void SSCheck1_Click();
    void reportRefusedWrite(platform::db::DataControl* control);

    // The contract sheet (ContractSheet.cpp)
    void connectSheet();
    void Command13_Click();
    void Command14_Click();
    void Command27_Click();
    void Command15_Click();
    void Combo3_Click(int index);
    void TDBGrid1_BeforeUpdate(int row);
    void TDBGrid1_RowColChange(int previousRow);
    void TDBGrid1_ButtonClick(int column);
    void TDBGrid1_HeadClick(int column);
    void SSCommand8_Click();
    void SSCommand3_Click();
    void Command10_Click();
    void refreshSheetGrids();
    bool writeCurrentContract();
    void showNothingFound(bool messageFirst);
    void showSheetView(const RecordSource& source, bool messageFirst);
    void showReadError(platform::db::DataControl& control);

    shell::Suite& suite;
    platform::db::Database database; // the open contracts file
    std::unique_ptr<shell::TipCycler> tips;
    QList<QWidget*> settingsLock; // the controls the settings lock disables

    // Data controls, with their visible bars
    platform::db::DataNavigator* Data1;
    platform::db::DataNavigator* Data2;
    platform::db::DataNavigator* Data3;
    platform::db::DataNavigator* Data4;
    platform::db::DataNavigator* Data5;
    platform::db::DataNavigator* Data6;
    platform::db::DataNavigator* Data7;
    platform::db::DataNavigator* Data8;

    // Top bar
    QFrame* Picture1;
    QPushButton* SSCommand6;
    QLabel* lblcelula;
    QTabWidget* SSTab1;
    QLabel* Image1;

    // "&Bem-vindo"
    QGroupBox* Frame1;
    QLineEdit* Text10;
    QLineEdit* Text9;
    QLineEdit* Text35;
    QLineEdit* Text5;
    QLineEdit* Text8;
    QLineEdit* Text4;
    QLineEdit* Text16;
    QPushButton* Command4;
    QCheckBox* Check3;
    QLineEdit* Text33;
    QLineEdit* Text1;
    QCheckBox* Check5;
    QLineEdit* Text11;
    QLineEdit* Text32;
    QCheckBox* Check6;
    QLineEdit* Text2;
    QLineEdit* Text34;
    QCheckBox* Check1;
    QLineEdit* Text37;
    QLineEdit* Text36;
    QCheckBox* Check7;
    QLineEdit* Text3;
    QCheckBox* Check10;
    QCheckBox* Check8;
    QPushButton* SSCommand2;
    QPushButton* Command5;
    QPushButton* Command29;
    QCheckBox* SSCheck1;
    QPushButton* Command30;
    QLineEdit* Text59;
    QLineEdit* Text60;
    QLineEdit* Text54;

    // "&Cadastro"
    QWidget* sheetTab;
    QWidget* sheetBoxes; // the groups of boxes above the grid
    QLineEdit* Text17;
    QLineEdit* Text6;
    QLineEdit* Text7;
    QLineEdit* Text15;
    QLineEdit* Text18;
    QLineEdit* Text25;
    QPushButton* SSCommand3;
    QComboBox* Combo1;
    QLineEdit* Text14;
    QLineEdit* Text20;
    QLineEdit* Text23;
    QLineEdit* Text24;
    QLineEdit* Text21;
    QLineEdit* Text19;
    QLineEdit* Text12;
    QPushButton* Command10;
    QLineEdit* Text22;
    QLineEdit* Text13;
    QLineEdit* Text27;
    QLineEdit* Text26;
    QPushButton* SSCommand8;
    QCheckBox* Check2;
    platform::grid::DataGrid* TDBGrid1;
    platform::grid::DataGrid* TDBGrid1a;
    QLabel* SSPanel3;
    QLabel* totalContractsLabel;
    QFrame* Picture5;
    QPushButton* Command13;
    QPushButton* Command14;
    QPushButton* Command27;
    QComboBox* Combo3;
    QLineEdit* Text45;
    QPushButton* Command15;
    QPushButton* Command31;
    QPushButton* Command2;
    QList<QWidget*> sheetEditBoxes; // a key released in one of them marks unsaved edits

    // "&Aditamentos"
    QWidget* addendaTab;
    QWidget* addendaBoxes; // the groups of boxes beside the contract list
    QLineEdit* Text28;
    QLineEdit* Text29;
    platform::grid::DataGrid* TDBGrid5;
    QLabel* SSPanel7;
    QLabel* SSPanel9;
    QPushButton* Command23;
    QPushButton* Command28;
    QLineEdit* Text51;
    QLineEdit* Text52;
    QLineEdit* Text50;
    QPushButton* Command19;
    QLineEdit* Text53;
    QLineEdit* Text49;
    QLineEdit* Text48;
    QLineEdit* Text46;
    QLineEdit* Text47;
    platform::grid::DataGrid* TDBGrid6;
    platform::grid::DataGrid* TDBGrid6a;
    QLabel* SSPanel2;
    QLabel* SSPanel5;
    QLabel* Label50;
    QFrame* Picture3;
    QPushButton* Command16;
    QPushButton* Command17;
    QPushButton* Command26;
    QPushButton* Command18;
    QLineEdit* Text56;
    QPushButton* Command20;
    QPushButton* refreshOnAddenda; // "Command1(1)"
    QLineEdit* Text61;

    // "&Medições"
    QWidget* measurementsTab;
    QWidget* measurementBoxes; // the groups of boxes beside the contract list
    QLineEdit* Text31;
    QLineEdit* Text30;
    platform::grid::DataGrid* TDBGrid4;
    QLabel* SSPanel4;
    QLabel* SSPanel8;
    QPushButton* Command22;
    QPushButton* Command24;
    QLineEdit* Text39;
    QLineEdit* Text38;
    QLineEdit* Text40;
    QPushButton* Command12;
    QLineEdit* Text41;
    QLineEdit* Text42;
    QLineEdit* Text43;
    QLineEdit* Text44;
    platform::grid::DataGrid* TDBGrid2;
    platform::grid::DataGrid* TDBGrid2a;
    QLabel* SSPanel1;
    QLabel* SSPanel6;
    QLabel* Label51;
    QFrame* Picture6;
    QPushButton* Command3;
    QPushButton* Command11;
    QPushButton* Command25;
    QLineEdit* Text57;
    QPushButton* Command21;
    QPushButton* Command8;
    QPushButton* refreshOnMeasurements; // "Command1(0)"
    QLineEdit* Text55;
    QLineEdit* Text58;
    QLineEdit* Text62;

    // "&Textos"
    QWidget* notesTab;
    platform::grid::DataGrid* TDBGrid3;
    QTextEdit* RichTextBox1;
    QFrame* Picture4;
    QPushButton* Command6;
    QPushButton* Command7;
    QPushButton* Command9;
};

// Makes the contracts window known to the registry as "Demonstrat".
void registerContractWindows(shell::Suite& suite);

} // namespace contracts
