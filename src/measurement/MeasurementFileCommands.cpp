/*
 * Runs the measurement sheet's new-file, save-as and backup commands through the sheet's file
 * session and the window registry. Save-as and backup act only on a sheet whose database is open.
 * They close the header dialog before copying. After a successful copy they close the sheet and
 * show it again, so it loads as on its first opening, then bind it to the file and set the window
 * title. Save-as can pass a step that rolls the copy over to the next period. Backup copies the
 * file under its own name into the program's backup folder, and refuses when the open file is
 * already there.
 */
#include "measurement/MeasurementFileCommands.h"

#include "files/MeasurementFile.h"
#include "measurement/MeasurementSheet.h"
#include "measurement/MeasurementWindows.h"
#include "measurement/NextPeriod.h"
#include "platform/database/DataControl.h"
#include "platform/process/ProgramFolder.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/MousePointer.h"
#include "platform/window/WindowRegistry.h"
#include "shell/Suite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace measurement {

namespace {

namespace file = files::measurementFile;
using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;

const QString commandTitle = QStringLiteral(" Quintara: Serventa");
const QString copyNotMade = QStringLiteral("O arquivo não foi criado.");

// The texts are positional, so their order must follow the fields of shell::FileCommandTexts:
// question, dialog title, exists text, failure text, icon, cancel flag, title. Only the question
// depends on nextPeriod.
shell::FileCommandTexts copyTexts(bool nextPeriod)
{
    return {nextPeriod
                ? QStringLiteral(" Criando novo Banco de Dados a partir do atual, sem alterá-lo, "
                                 "para ser utilizado como medição do próximo período, ou seja, o "
                                 "saldo atual será lançado como medido anteriormente. Continuar?")
                : QStringLiteral(" Criando novo Banco de Dados a partir do atual, sem alterá-lo. "
                                 "Continuar?"),
            QStringLiteral("Salvar como..."),
            QStringLiteral("Este arquivo já existe. Escolha outro nome ou delete-o do diretório"),
            copyNotMade,
            PromptIcon::Exclamation,
            false,
            commandTitle};
}

// Null when the sheet is not loaded or has no file open, and each command then returns without a
// word.
MeasurementSheet* openSheet(shell::Suite& suite, SheetMode mode)
{
    auto* sheet = suite.windows.loaded<MeasurementSheet>(sheetKind(mode));
    return sheet && sheet->fileSession().database().isOpen() ? sheet : nullptr;
}

// The header dialog writes what its boxes hold to the file it was opened on; false, having
// said why, when it cannot.
bool closeHeaderDialog(shell::Suite& suite, SheetMode mode)
{
    return suite.windows.close(headerDialogKind(mode));
}

// The sheet closed and shown again, loaded as on its first opening, then bound to the file.
void reopenSheet(shell::Suite& suite, SheetMode mode, const QString& path, const QString& prefix)
{
    // Taken before closing, so that a sheet which refuses to close still gets its title at the
    // end.
    MeasurementSheet* sheet = suite.windows.loaded<MeasurementSheet>(sheetKind(mode));
    // A sheet that refuses to close has said why; it stays as it is, on the file.
    if (suite.windows.close(sheetKind(mode))) {
        suite.windows.show(sheetKind(mode));
        // Looked up again after show, since the window that was closed may not be the one now
        // loaded. If none is loaded, the title step is skipped too.
        sheet = suite.windows.loaded<MeasurementSheet>(sheetKind(mode));
        if (!sheet)
            return;
        // On a failed bind the sheet stays shown but unbound and keeps its old title.
        if (!sheet->fileSession().bindFile(path)) {
            platform::showMessage(sheet->fileSession().failureReason(), commandTitle,
                                  PromptIcon::Exclamation);
            return;
        }
        // The open-file state and the file's settings are applied only after the bind has
        // succeeded.
        sheet->enterFileOpenState();
        sheet->applyFileSettings();
    }
    // Reached both after a fresh load and after a refused close.
    if (sheet)
        sheet->setWindowTitle(prefix + path);
}

// QFile::encodeName gives the bytes Qt uses for file names, so accented names such as "Medições"
// reach std::filesystem in the same encoding.
std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The same file or folder on disk, whatever links or spellings lead to it.
bool sameEntry(const QString& a, const QString& b)
{
    // With the error_code overload, a path that cannot be checked (for example a backup not made
    // yet) counts as a different entry instead of throwing.
    std::error_code error;
    return std::filesystem::equivalent(fsPath(a), fsPath(b), error) && !error;
}

} // namespace

// Only the new-file question depends on the mode. Save-as gets the plain copy texts here, and the
// next-period texts are passed at each call in saveMeasurementAs.
shell::FileKind withFileCommandTexts(shell::FileKind kind, SheetMode mode)
{
    kind.newFile = {mode == SheetMode::Quantity
                        ? QStringLiteral(" Criando nova Medição. Continuar?")
                        : QStringLiteral(" Criando nova Medição em percentuais. Continuar?"),
                    QStringLiteral("Criar nova \\Medições\\Medições"),
                    QStringLiteral("Este arquivo já existe. Escolha outro nome ou diretório."),
                    copyNotMade,
                    PromptIcon::Exclamation,
                    false,
                    commandTitle};
    kind.saveAs = copyTexts(false);
    return kind;
}

void newMeasurementFile(MeasurementSheet& sheet)
{
    // The title changes only on Done. A cancelled or failed new file leaves the sheet titled as
    // before.
    if (sheet.fileSession().newFile() == shell::FileSession::Outcome::Done)
        sheet.setWindowTitle(QStringLiteral(" Controle: ") + sheet.filePath());
}

void saveMeasurementAs(shell::Suite& suite, SheetMode mode, bool nextPeriod)
{
    MeasurementSheet* sheet = openSheet(suite, mode);
    // A header dialog that refuses to close stops the command before any copy is made.
    if (!sheet || !closeHeaderDialog(suite, mode))
        return;
    // Adapts rollOverToNextPeriod to the session's copy step. It is passed only for the
    // next-period form, and nullptr leaves the copy as it is.
    const shell::FileSession::CopyStep rollOver = [](platform::db::Database copy, QString& why) {
        return rollOverToNextPeriod(copy, why);
    };
    // A cancel or a failure returns here, before the sheet is reloaded.
    if (sheet->fileSession().saveAs(copyTexts(nextPeriod), nextPeriod ? rollOver : nullptr) !=
        shell::FileSession::Outcome::Done)
        return;
    // The path is read after saveAs, so the sheet is reopened on whichever file the session now
    // names.
    reopenSheet(suite, mode, sheet->filePath(),
                mode == SheetMode::Quantity ? QStringLiteral("Medição: ")
                                            : QStringLiteral("Medição(P): "));
}

void backupMeasurement(shell::Suite& suite, SheetMode mode)
{
    MeasurementSheet* sheet = openSheet(suite, mode);
    if (!sheet)
        return;
    const auto answer = platform::showMessage(
        QStringLiteral("Fazendo Backup do Banco de Dados atual para o subdiretório Reserva.\n"
                       "Desde que o arquivo original não esteja neste subdiretório.\nContinuar?"),
        mode == SheetMode::Quantity ? QStringLiteral(" Talvoran Quintara: Serventa") : commandTitle,
        PromptIcon::Question, PromptButtons::OkCancel);
    if (answer != PromptAnswer::Ok)
        return;
    // Kept before the copy, because the sheet is reloaded on this original file and not on the
    // backup.
    const QString openPath = sheet->filePath();
    const QString folder = platform::programPath(file::backupFolder);
    // The file's own name joined to the backup folder: "/obras/M1.mdb" with folder ".../Reserva"
    // gives ".../Reserva/M1.mdb".
    const QString backupPath = QDir(folder).filePath(QFileInfo(openPath).fileName());
    // Refused both when the file's folder is the backup folder and when the target is the open
    // file itself, reached by another spelling or link.
    if (sameEntry(QFileInfo(openPath).absolutePath(), folder) || sameEntry(openPath, backupPath)) {
        platform::showMessage(QStringLiteral("Este arquivo já se encontra no diretório Reserva e "
                                             "seu backup não será possível"),
                              commandTitle, PromptIcon::Exclamation);
        return;
    }
    const QFileInfo backup(backupPath);
    // isSymLink also counts, since exists() is false for a link whose target is gone, yet that
    // link still holds the name.
    if ((backup.exists() || backup.isSymLink()) &&
        platform::showMessage(
            QStringLiteral("Já existe este nome de arquivo no diretório Reserva.\nSobrescrevê-lo?"),
            commandTitle, PromptIcon::Question, PromptButtons::OkCancel) != PromptAnswer::Ok)
        return;
    // The backup carries what the windows hold; a row the file refuses stops it, said by its
    // control.
    if (!closeHeaderDialog(suite, mode) || !sheet->items().update() || !sheet->header().update())
        return;

    QString why;
    bool copied = false;
    {
        // Scoped so that the busy pointer is gone before any message is shown.
        const platform::BusyPointer busy;
        // mkpath also succeeds when the folder already exists. Only a failure to create it fills
        // why.
        if (!QDir().mkpath(folder))
            why = QStringLiteral("A pasta %1 não pôde ser criada.")
                      .arg(QDir::toNativeSeparators(folder));
        else
            copied = sheet->fileSession().database().compactedCopy(backupPath, &why, true);
    }
    if (!copied) {
        platform::showMessage(QStringLiteral("O backup não foi feito.\r\n") + why, commandTitle,
                              PromptIcon::Exclamation);
        return;
    }
    // The two leading spaces make this title differ from the one save-as sets.
    reopenSheet(suite, mode, openPath,
                mode == SheetMode::Quantity ? QStringLiteral("  Medição: ")
                                            : QStringLiteral("  Medição(P): "));
}

} // namespace measurement
