#include "programming/ProgrammingFileSetup.h"

#include "files/ProgrammingFile.h"
#include "platform/process/ProgramFolder.h"
#include "programming/ProgrammingRules.h"
#include "programming/ProgrammingWindows.h"
#include "shell/WindowKinds.h"

namespace programming {

namespace {

namespace file = files::programmingFile;
using platform::PromptIcon;

const QString commandTitle = QStringLiteral(" Quintara: Serventa");
const QString fileNotMade = QStringLiteral("O arquivo não foi criado.");

} // namespace

shell::FileKind programmingFileKind()
{
    shell::FileKind kind;
    const QString folder = platform::programPath(file::folder);
    kind.newNames = {folder, file::fileStem, QStringLiteral(".mdb"), {}};
    kind.templatePath = platform::programPath(file::templateFile);
    kind.requirements = file::requirements();
    kind.contentCheck = shell::rowRequired(file::headerTable);
    kind.filter = QStringLiteral("Bancos-de-dados *.mdb (*.mdb)");
    kind.messageTitle = commandTitle;
    kind.captionPrefix = QStringLiteral("Programação: ");
    kind.openFolder = folder;
    kind.newFile = {QStringLiteral(" Criando nova programação. Continuar?"),
                    QStringLiteral("Criar nova Programação"),
                    QStringLiteral("Este arquivo já existe. Escolha outro nome ou diretório."),
                    fileNotMade};
    kind.openFile = {{},
                     QStringLiteral("Abrir Programação"),
                     {},
                     QStringLiteral("O arquivo não foi aberto."),
                     PromptIcon::Question,
                     true,
                     messageTitle};
    kind.saveAs = programmingCopy().texts;
    return kind;
}

sheets::SheetFileSetup programmingFileSetup()
{
    return {shell::kinds::Programming,
            headerDialogKind,
            commandTitle,
            QStringLiteral("Programação: "),
            QStringLiteral(" Programação: "),
            byItemAndKind()};
}

sheets::SheetCopy programmingCopy()
{
    return {{{},
             QStringLiteral("Salvar como..."),
             QStringLiteral("Este arquivo já existe. Escolha outro nome ou delete-o do diretório"),
             fileNotMade},
            nullptr};
}

} // namespace programming
