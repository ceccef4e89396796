// The measurement file on the right of the exchange window: new from the template in the
// program folder, or an existing one opened, through the shared file session.
#include "files/MeasurementFile.h"
#include "measurement_exchange/MeasurementExchangeWindow.h"
#include "platform/binding/DataNavigator.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/process/ProgramFolder.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/MousePointer.h"

namespace measurement_exchange {

namespace {

namespace measurementFile = files::measurementFile;

const QString noFileCaption = QStringLiteral("Medição (não carregada)");
const QString descriptionField = QStringLiteral("serviços");

} // namespace

shell::FileKind MeasurementExchangeWindow::fileKind() const
{
    shell::FileKind kind;
    kind.newNames = {.folder = platform::programFolder(),
                     .stem = QStringLiteral("Medição"),
                     .extension = QStringLiteral(".mdb"),
                     .lastNumber = 20};
    kind.templatePath = platform::programPath(measurementFile::templateFile);
    // The window shows and fills only the rows of med.
    kind.requirements = {{measurementFile::itemTable, measurementFile::itemFields()}};
    kind.kindName = measurementFile::kindName;
    kind.filter = QStringLiteral("Bancos-de-dados *.mdb (*.mdb)");
    kind.newFile.dialogTitle = QStringLiteral("Criar nova medição de serviços");
    kind.newFile.existsText =
        QStringLiteral("Este arquivo já existe.\r\nEscolha outro nome ou diretório.");
    kind.openFile.dialogTitle = QStringLiteral("Abrir outra Medição");
    kind.openFile.failedText = QStringLiteral("O arquivo não foi aberto.");
    kind.openFile.failedIcon = platform::PromptIcon::None;
    kind.openFile.cancelFails = true;
    return kind;
}

bool MeasurementExchangeWindow::fileBound() const
{
    return fileGrid->caption() != noFileCaption;
}

// Once a file was opened here, every file the window shows is ordered by item and description,
// both as text. A file without rows gets its first one, so that the copies have a row to
// follow.
void MeasurementExchangeWindow::fileEntered()
{
    platform::db::DataControl* rows = fileData->control();
    if (orderedRows)
        rows->setQuery(measurementFile::itemTable,
                       QStringLiteral("ORDER BY %1, %2")
                           .arg(platform::db::orderTerm(QStringLiteral("item")),
                                platform::db::orderTerm(descriptionField)));
    if (rows->recordCount() == 0)
        addFirstRow();
    fileGrid->setCaption(QStringLiteral("Medição: ") + session->path());
    fileGrid->refresh();
}

void MeasurementExchangeWindow::addFirstRow()
{
    platform::db::DataControl* rows = fileData->control();
    rows->addNew();
    rows->setValue(descriptionField, QStringLiteral("Anotação inicial"));
    if (rows->update())
        rows->refresh();
}

// "&Criar Novo"
void MeasurementExchangeWindow::onNewFileClicked()
{
    if (platform::showMessage(
            QStringLiteral(" Criando nova Medição sem nenhum item.\r\nContinuar?"),
            QStringLiteral("  Vadrel-Medic"), platform::PromptIcon::Question,
            platform::PromptButtons::OkCancel) != platform::PromptAnswer::Ok) {
        platform::setDefaultPointer();
        return;
    }
    session->newFile();
}

// "&Abrir"
void MeasurementExchangeWindow::onOpenFileClicked()
{
    const bool wasOrdered = orderedRows;
    orderedRows = true;
    if (session->openFile() != shell::FileSession::Outcome::Done)
        orderedRows = wasOrdered;
}

} // namespace measurement_exchange
