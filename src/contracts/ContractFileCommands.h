#pragma once

#include "shell/FileSession.h"

#include <functional>

class QTabWidget;

namespace contracts {

struct ContractDataControls;

// The contracts file as its window's session knows it: new files proposed in the program
// folder's "\Contratos\" as "contratos" + N + ".mdb", copied from "\sistema\vadrel.kvt", every
// file checked for the window's tables, and the texts of the commands.
shell::FileKind contractFileKind();

// Puts the window's eight data controls in its session, in the order they are read: the firm's
// settings before the first contract, whose alerts are checked against them.
void addContractControls(shell::FileSession& session, const ContractDataControls& data);

// The contracts window's file commands, "Novo", "Abrir" and "Salvar como...", and the "Refresh"
// buttons of the addenda and measurements tabs, over the window's file session. Each ends on
// its tab ("&Bem-vindo", or "&Cadastro" after a refresh) with the logo at the file's size.
class ContractFileCommands {
  public:
    // What the window does around a change of file.
    struct WindowSteps {
        QTabWidget& tabs;                      // SSTab1
        std::function<void()> keepLogoSize;    // the logo's size into Text59 and Text60
        std::function<void()> followBoundFile; // the lock as `bol` holds it, the stored logo size
        std::function<void()> applyLogoSize;   // Command30
    };

    // Sets the session's hooks to the window's steps.
    ContractFileCommands(shell::FileSession& session, WindowSteps steps);

    void newFile();  // mnunovo "Novo"
    void openFile(); // mnuabrir "Abrir"
    void saveAs();   // mnusalvar "Salvar como..."
    void reload();   // either "Refresh" button, back on "&Cadastro"
    // The open file read again from its whole tables, back on `page`.
    void reloadOnto(int page);

  private:
    void closingStep(int page);

    shell::FileSession& session;
    WindowSteps steps;
};

} // namespace contracts
