/*
 * Describes the contracts file to the window's file session and drives its new, open, save-as and
 * reload commands. contractFileKind() gives the naming, template, required tables and prompt
 * texts. addContractControls() registers the data controls with the session. ContractFileCommands
 * installs the window's hooks and, after each session command, switches the tab widget and
 * reapplies the logo size.
 */
#include "contracts/ContractFileCommands.h"

#include "contracts/ContractDataControls.h"
#include "files/ContractDatabase.h"
#include "platform/binding/DataNavigator.h"
#include "platform/process/ProgramFolder.h"
#include "platform/prompt/Prompt.h"

#include <QTabWidget>

namespace contracts {

namespace {

namespace file = files::contractDatabase;

// Tab indices into SSTab1: new, open and save-as end on the welcome page, reload on the sheet
// page.
constexpr int welcomePage = 0; // "&Bem-vindo"
constexpr int sheetPage = 1;   // "&Cadastro"

// Shared by the open command's failure text and the reload failure message.
const QString notOpened = QStringLiteral("O arquivo não foi aberto.");

} // namespace

shell::FileKind contractFileKind()
{
    shell::FileKind kind;
    // The same folder is proposed for new files and opened by the open dialog.
    const QString folder = platform::programPath(QStringLiteral("\\Contratos"));
    kind.newNames = {.folder = folder,
                     .stem = QStringLiteral("contratos"),
                     .extension = QStringLiteral(".mdb"),
                     .lastNumber = {}};
    kind.templatePath = platform::programPath(file::templateFile);
    kind.requirements = file::windowRequirements();
    kind.kindName = file::kindName;
    kind.filter = QStringLiteral("Bancos-de-dados *.mdb (*.mdb)");
    kind.messageTitle = QStringLiteral(" Quintara: Serventa");
    kind.captionPrefix = QStringLiteral(" Vadrel: ");
    kind.openFolder = folder;
    kind.newFile = {.question = QStringLiteral(" Criando novo arquivo de Vadrel. Continuar?"),
                    .dialogTitle = QStringLiteral("Criar novo arquivo Vadrel"),
                    .existsText =
                        QStringLiteral("Este arquivo já existe. Escolha outro nome ou diretório."),
                    .failedText = QStringLiteral("O arquivo não foi criado.")};
    // Opening asks no question first, and a cancelled dialog is set to count as a failure.
    kind.openFile = {.question = {},
                     .dialogTitle = QStringLiteral("Abrir arquivo do Vadrel"),
                     .existsText = {},
                     .failedText = notOpened,
                     .failedIcon = platform::PromptIcon::Question,
                     .cancelFails = true};
    kind.saveAs = {.question = {},
                   .dialogTitle = QStringLiteral("Salvar como..."),
                   .existsText =
                       QStringLiteral("Este arquivo já existe. Escolha outro nome ou delete-o do "
                                      "diretório"),
                   .failedText = QStringLiteral("O arquivo não foi salvo.")};
    return kind;
}

// The measurements and addenda show the records of the contract their tab's list is on: each
// read of a list reads them, so the session leaves them to the window.
void addContractControls(shell::FileSession& session, const ContractDataControls& data)
{
    // The list's order is the order the session is given the controls. The firm comes first so its
    // alert settings are read before any contract.
    const std::initializer_list<std::pair<platform::db::DataNavigator*, QString>> controls = {
        {data.firm, file::firmTable},
        {data.contractChoices, file::contractTable},
        {data.measurements, {}},
        {data.addenda, {}},
        {data.notes, file::notesTable},
        {data.contracts, file::contractTable},
        {data.addendaContracts, file::contractTable},
        {data.measurementContracts, file::contractTable}};
    for (const auto& [bar, table] : controls) {
        // An empty table name marks a control whose rows the window reads itself, following its
        // tab's contract list.
        if (table.isEmpty())
            session.addFollowingControl(*bar->control());
        else
            session.addControl(*bar->control(), table);
    }
}

ContractFileCommands::ContractFileCommands(shell::FileSession& session, WindowSteps steps)
    : session(session), steps(std::move(steps))
{
    // The hooks are taken from the member, because the parameter `steps` was moved from in the
    // initializer list.
    session.setHooks({this->steps.keepLogoSize, this->steps.followBoundFile});
}

void ContractFileCommands::newFile()
{
    session.newFile();
    closingStep(welcomePage);
}

void ContractFileCommands::openFile()
{
    session.openFile();
    closingStep(welcomePage);
}

void ContractFileCommands::saveAs()
{
    session.saveAs();
    closingStep(welcomePage);
}

void ContractFileCommands::reload()
{
    reloadOnto(sheetPage);
}

void ContractFileCommands::reloadOnto(int page)
{
    // Only a failed reload is reported, with the session's reason appended. Any other outcome
    // passes silently.
    if (session.reload() == shell::FileSession::Outcome::Failed)
        platform::showMessage(notOpened + QStringLiteral("\r\n") + session.failureReason(),
                              session.kind().messageTitle, platform::PromptIcon::Exclamation);
    // The tab switch and the logo size are applied whether or not the reload succeeded.
    closingStep(page);
}

void ContractFileCommands::closingStep(int page)
{
    steps.tabs.setCurrentIndex(page);
    // applyLogoSize may be left empty, so it is called only when set.
    if (steps.applyLogoSize)
        steps.applyLogoSize();
}

} // namespace contracts
