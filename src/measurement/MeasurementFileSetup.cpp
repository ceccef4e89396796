/*
 * Gives the shared sheet file commands what is particular to a measurement sheet: the texts of
 * new-file and save-as, the window kinds and captions, the two forms of copy and the backup
 * settings. Each function only builds and returns a value from the mode, and none touches a file.
 * nextPeriodCopy binds the mode into its roll-over step, so a copy rolls over by the row formulas
 * of the sheet that made it.
 */
#include "measurement/MeasurementFileSetup.h"

#include "files/MeasurementFile.h"
#include "measurement/MeasurementWindows.h"
#include "measurement/NextPeriod.h"

namespace measurement {

namespace {

using platform::PromptIcon;

const QString commandTitle = QStringLiteral(" Quintara: Serventa");
const QString copyNotMade = QStringLiteral("O arquivo não foi criado.");

// The question of "&Salvar como..." or of its next-period form, and what both say after.
shell::FileCommandTexts copyTexts(bool nextPeriod)
{
    // Designated initializers must follow the declaration order of FileCommandTexts, and a field
    // left out takes its default.
    return {
        .question =
            nextPeriod
                ? QStringLiteral(" Criando novo Banco de Dados a partir do atual, sem alterá-lo, "
                                 "para ser utilizado como medição do próximo período, ou seja, o "
                                 "saldo atual será lançado como medido anteriormente. Continuar?")
                : QStringLiteral(" Criando novo Banco de Dados a partir do atual, sem alterá-lo. "
                                 "Continuar?"),
        .dialogTitle = QStringLiteral("Salvar como..."),
        .existsText =
            QStringLiteral("Este arquivo já existe. Escolha outro nome ou delete-o do diretório"),
        .failedText = copyNotMade,
        .failedIcon = PromptIcon::Exclamation,
        .cancelFails = false,
        .title = commandTitle};
}

} // namespace

shell::FileKind withFileCommandTexts(shell::FileKind kind, SheetMode mode)
{
    kind.newFile = {
        .question = mode == SheetMode::Quantity
                        ? QStringLiteral(" Criando nova Medição. Continuar?")
                        : QStringLiteral(" Criando nova Medição em percentuais. Continuar?"),
        .dialogTitle = QStringLiteral("Criar nova \\Medições\\Medições"),
        .existsText = QStringLiteral("Este arquivo já existe. Escolha outro nome ou diretório."),
        .failedText = copyNotMade,
        .failedIcon = PromptIcon::Exclamation,
        .cancelFails = false,
        .title = commandTitle};
    // Taken from measurementCopy so that the plain save-as texts are written in one place only.
    kind.saveAs = measurementCopy().texts;
    return kind;
}

sheets::SheetFileSetup fileSetup(SheetMode mode)
{
    // The new-file caption is the same for both modes. Only the save-as caption tells a percentage
    // sheet apart, with "(P)".
    return {.sheetKind = sheetKind(mode),
            .headerDialogKind = headerDialogKind(mode),
            .messageTitle = commandTitle,
            .newCaption = QStringLiteral(" Controle: "),
            .saveAsCaption = mode == SheetMode::Quantity ? QStringLiteral("Medição: ")
                                                         : QStringLiteral("Medição(P): ")};
}

sheets::SheetCopy measurementCopy()
{
    // A null step means the copy is kept exactly as made.
    return {copyTexts(false), nullptr};
}

sheets::SheetCopy nextPeriodCopy(SheetMode mode)
{
    // The mode is captured by value, so the step stays valid after this function returns.
    return {copyTexts(true), [mode](platform::db::Database copy, QString& why) {
                return rollOverToNextPeriod(copy, mode, why);
            }};
}

sheets::SheetBackup measurementBackup(SheetMode mode)
{
    // Only the quantity sheet asks its backup question under its own title. Both modes use the
    // same backup folder.
    return {.folder = files::measurementFile::backupFolder,
            .questionTitle = mode == SheetMode::Quantity
                                 ? QStringLiteral(" Talvoran Quintara: Serventa")
                                 : commandTitle,
            .caption = mode == SheetMode::Quantity ? QStringLiteral("  Medição: ")
                                                   : QStringLiteral("  Medição(P): ")};
}

} // namespace measurement
