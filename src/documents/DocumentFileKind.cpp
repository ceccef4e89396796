/*
 * Puts together the file kind that the home page session uses for the documents register. It sets
 * where new files are proposed and from which name parts, the template they are copied from, the
 * required tables, the open-dialog filter, and the prompts for new, open and save-as. The content
 * check asks for the option row first and for the style row only after that passes. fileHolders
 * lists the tool windows that also hold the file.
 */
#include "documents/DocumentFileKind.h"

#include "documents/DocumentKinds.h"
#include "files/DocumentDatabase.h"
#include "platform/process/ProgramFolder.h"
#include "shell/WindowKinds.h"

namespace documents {

namespace file = files::documentDatabase;

QStringList kinds::fileHolders()
{
    return {shell::kinds::ModulesHelp,
            Styles,
            WorkbookImport,
            WorkbookExport,
            DatabaseImport,
            FlowAnalysis,
            shell::kinds::DocumentsSheet,
            FileViewer};
}

shell::FileKind documentFileKind()
{
    // The title is shared by every prompt of this kind; notCreated serves as the failure text for
    // both new files and save-as.
    const QString title = QStringLiteral(" Quintara: Serventa");
    const QString notCreated = QStringLiteral("O arquivo não foi criado.");
    shell::FileKind kind;
    const QString folder = platform::programPath(file::folder);
    // New names are proposed in the same folder that the open dialog starts in.
    kind.newNames = {.folder = folder,
                     .stem = file::fileStem,
                     .extension = QStringLiteral(".mdb"),
                     .lastNumber = file::lastProposedNumber};
    kind.templatePath = platform::programPath(file::templateFile);
    kind.requirements = file::requirements();
    kind.kindName = file::kindName;
    kind.filter = QStringLiteral("Bancos-de-dados *.mdb (*.mdb)");
    kind.messageTitle = title;
    kind.openFolder = folder;
    // Both row checks are built once and captured by value. An empty reason from the options check
    // means it passed, so the style check runs only then, and the first non-empty reason is the
    // one returned.
    const auto optionAndStyleRows =
        [options = shell::rowRequired(file::optionsTable),
         style = shell::rowRequired(file::styleTable)](platform::db::Database& database) {
            const QString why = options(database);
            return why.isEmpty() ? style(database) : why;
        };
    kind.contentCheck = optionAndStyleRows;
    // Names that end like the template are refused, with a message shown under the question icon.
    kind.refusedNames =
        shell::NameRefusal{file::templateNameEnding,
                           QStringLiteral("Este arquivo é do sistema do Morvik e não será aberto."),
                           platform::PromptIcon::Question};
    kind.newFile = {.question = QStringLiteral(" Criando novo arquivo Morvik. Continuar?"),
                    .dialogTitle = QStringLiteral("Criar novo Morvik"),
                    .existsText =
                        QStringLiteral("Este arquivo já existe. Escolha outro nome ou diretório."),
                    .failedText = notCreated};
    // Open asks no question first, and it is the only prompt set with cancelFails.
    kind.openFile = {.question = {},
                     .dialogTitle = QStringLiteral("Abrir arquivo Morvik"),
                     .existsText = {},
                     .failedText = QStringLiteral("O arquivo não foi aberto."),
                     .failedIcon = platform::PromptIcon::Question,
                     .cancelFails = true};
    // Save-as has no question; its exists text tells the user to pick another name or delete the
    // existing file.
    kind.saveAs = {.question = {},
                   .dialogTitle = QStringLiteral("Salvar como..."),
                   .existsText =
                       QStringLiteral("Este arquivo já existe. Escolha outro nome ou delete-o do "
                                      "diretório"),
                   .failedText = notCreated};
    return kind;
}

} // namespace documents
