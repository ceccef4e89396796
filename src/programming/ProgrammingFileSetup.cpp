/*
 * Gathers what the shell's file commands need to know about programming files. That covers where
 * new files go and how they are named, the template they are made from, and what an opened file
 * must hold. It also gives the prompt texts for new, open and save as. The save-as texts come from
 * programmingCopy, so the file kind and the copy command show the same texts.
 */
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

// Used both as the file kind's message title and as the sheet setup's message title.
const QString commandTitle = QStringLiteral(" Quintara: Serventa");
const QString fileNotMade = QStringLiteral("O arquivo não foi criado.");

} // namespace

shell::FileKind programmingFileKind()
{
    shell::FileKind kind;
    // Resolved once and used both for new file names and as the open dialog's starting folder.
    const QString folder = platform::programPath(file::folder);
    kind.newNames = {.folder = folder,
                     .stem = file::fileStem,
                     .extension = QStringLiteral(".mdb"),
                     .lastNumber = {}};
    kind.templatePath = platform::programPath(file::templateFile);
    kind.requirements = file::requirements();
    kind.kindName = file::kindName;
    // Besides the listed requirements, an opened file must have a row in the header table.
    kind.contentCheck = shell::rowRequired(file::headerTable);
    kind.filter = QStringLiteral("Bancos-de-dados *.mdb (*.mdb)");
    kind.messageTitle = commandTitle;
    kind.captionPrefix = QStringLiteral("Programação: ");
    kind.openFolder = folder;
    kind.newFile = {.question = QStringLiteral(" Criando nova programação. Continuar?"),
                    .dialogTitle = QStringLiteral("Criar nova Programação"),
                    .existsText =
                        QStringLiteral("Este arquivo já existe. Escolha outro nome ou diretório."),
                    .failedText = fileNotMade};
    // Opening asks nothing first. A failure is reported with the question icon, and cancelling the
    // dialog counts as a failure.
    kind.openFile = {.question = {},
                     .dialogTitle = QStringLiteral("Abrir Programação"),
                     .existsText = {},
                     .failedText = QStringLiteral("O arquivo não foi aberto."),
                     .failedIcon = PromptIcon::Question,
                     .cancelFails = true,
                     .title = messageTitle};
    // The same texts as the "Salvar como..." copy.
    kind.saveAs = programmingCopy().texts;
    return kind;
}

sheets::SheetFileSetup programmingFileSetup()
{
    return {.sheetKind = shell::kinds::Programming,
            .headerDialogKind = headerDialogKind,
            .messageTitle = commandTitle,
            .newCaption = QStringLiteral("Programação: "),
            .saveAsCaption = QStringLiteral(" Programação: ")};
}

sheets::SheetCopy programmingCopy()
{
    // The copy is given no step (null).
    return {.texts = {.question = {},
                      .dialogTitle = QStringLiteral("Salvar como..."),
                      .existsText = QStringLiteral(
                          "Este arquivo já existe. Escolha outro nome ou delete-o do diretório"),
                      .failedText = fileNotMade},
            .step = nullptr};
}

} // namespace programming
