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
    const QString title = QStringLiteral(" Quintara: Serventa");
    const QString notCreated = QStringLiteral("O arquivo não foi criado.");
    shell::FileKind kind;
    const QString folder = platform::programPath(file::folder);
    kind.newNames = {folder, file::fileStem, QStringLiteral(".mdb"), file::lastProposedNumber};
    kind.templatePath = platform::programPath(file::templateFile);
    kind.requirements = file::requirements();
    kind.filter = QStringLiteral("Bancos-de-dados *.mdb (*.mdb)");
    kind.messageTitle = title;
    kind.openFolder = folder;
    const auto optionAndStyleRows =
        [options = shell::rowRequired(file::optionsTable),
         style = shell::rowRequired(file::styleTable)](platform::db::Database& database) {
            const QString why = options(database);
            return why.isEmpty() ? style(database) : why;
        };
    kind.contentCheck = optionAndStyleRows;
    kind.refusedNames =
        shell::NameRefusal{file::templateNameEnding,
                           QStringLiteral("Este arquivo é do sistema do Morvik e não será aberto."),
                           platform::PromptIcon::Question};
    kind.newFile = {QStringLiteral(" Criando novo arquivo Morvik. Continuar?"),
                    QStringLiteral("Criar novo Morvik"),
                    QStringLiteral("Este arquivo já existe. Escolha outro nome ou diretório."),
                    notCreated};
    kind.openFile = {{},
                     QStringLiteral("Abrir arquivo Morvik"),
                     {},
                     QStringLiteral("O arquivo não foi aberto."),
                     platform::PromptIcon::Question,
                     true};
    kind.saveAs = {{},
                   QStringLiteral("Salvar como..."),
                   QStringLiteral("Este arquivo já existe. Escolha outro nome ou delete-o do "
                                  "diretório"),
                   notCreated};
    return kind;
}

} // namespace documents
