#pragma once

#include "platform/database/Database.h"

#include <QHash>
#include <QWidget>

class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform::db {
class DataNavigator;
}
namespace platform::grid {
class DataGrid;
}
namespace shell {
struct Suite;
}

namespace contracts {

// The register of clients and suppliers: the entries of table "Cadastro" of the default
// contracts file, whatever file the contracts window has open, in boxes over a grid, with new,
// delete, re-read and close. It has no file commands.
class ClientRegisterWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ClientRegisterWindow(shell::Suite& suite, QWidget* parent = nullptr);
    ~ClientRegisterWindow() override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildEntryBoxes();
    void buildGrid();
    void buildCommands();
    void bindEntryBoxes();

    void load();
    bool openDefaultFile();
    void fitGrid();
    void onNewClicked();
    void onDeleteClicked();
    void onRefreshClicked();
    void onCloseClicked();
    void onHeaderClicked(int column);
    void reportRefusedWrite();

    shell::Suite& suite;
    platform::db::Database database;      // the default contracts file
    platform::db::DataNavigator* entries; // Data1

    // The current entry, each box named as its field
    QFrame* entryFrame;
    QLineEdit* codeBox;               // C1
    QLineEdit* nameBox;               // C2
    QLineEdit* dateBox;               // C3
    QLineEdit* addressBox;            // C4
    QLineEdit* districtBox;           // C5
    QLineEdit* cityBox;               // C6
    QComboBox* stateList;             // C7
    QLineEdit* postcodeBox;           // C8
    QLineEdit* cnpjBox;               // C9
    QLineEdit* telephoneBox;          // C10
    QLineEdit* faxBox;                // C11
    QLineEdit* contactBox;            // C12
    QComboBox* kindList;              // C13
    QLineEdit* emailBox;              // C14
    QLineEdit* urlBox;                // C15
    QLineEdit* secondAddressBox;      // C16
    QComboBox* secondStateList;       // C17
    QLineEdit* secondPostcodeBox;     // C18
    QPlainTextEdit* notesBox;         // C19
    QHash<QLineEdit*, QString> masks; // the masked boxes with their digit masks

    platform::grid::DataGrid* entriesGrid; // TDBGrid1

    QFrame* commandBar;
    QPushButton* newButton;     // Command7
    QPushButton* deleteButton;  // Command4
    QPushButton* refreshButton; // Command1
    QPushButton* closeButton;   // Command6

    QLineEdit* sortState;     // Text1: the grid's header-click sort
    QLineEdit* reloadPathBox; // Text2: the contracts window's file across its recovery reload
    QLineEdit* reloadPageBox; // Text3: and its page
};

// Makes the register known to the registry as "Cadastro".
void registerRegisterWindow(shell::Suite& suite);

} // namespace contracts
