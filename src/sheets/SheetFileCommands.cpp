#include "sheets/SheetFileCommands.h"

#include "platform/database/DataControl.h"
#include "platform/process/ProgramFolder.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/MousePointer.h"
#include "platform/window/WindowRegistry.h"
#include "sheets/SheetView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>

#include <filesystem>

namespace sheets {

namespace {

using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;

SheetView* loadedSheet(platform::WindowRegistry& windows, const QString& kind)
{
    return dynamic_cast<SheetView*>(windows.loaded(kind));
}

QString filePath(const SheetView& sheet)
{
    return sheet.items().database().path();
}

SheetView* sheetWithFile(platform::WindowRegistry& windows, const QString& kind)
{
    SheetView* sheet = loadedSheet(windows, kind);
    return sheet && sheet->fileSession().database().isOpen() ? sheet : nullptr;
}

// The sheet closed and shown again, loaded as on its first opening, then bound to the file; it
// keeps the place, size and maximised state the user gave it.
void reopenSheet(platform::WindowRegistry& windows, const SheetFileSetup& setup,
                 const QString& path, const QString& caption)
{
    SheetView* sheet = loadedSheet(windows, setup.sheetKind);
    const QByteArray place = sheet ? sheet->window().saveGeometry() : QByteArray();
    // A sheet that refuses to close has said why; it stays as it is, on the file.
    if (windows.close(setup.sheetKind)) {
        windows.show(setup.sheetKind);
        sheet = loadedSheet(windows, setup.sheetKind);
        if (!sheet)
            return;
        if (!place.isEmpty())
            sheet->window().restoreGeometry(place);
        if (!sheet->fileSession().bindFile(path)) {
            platform::showMessage(sheet->fileSession().failureReason(), setup.messageTitle,
                                  PromptIcon::Exclamation);
            return;
        }
        sheet->enterCopiedFileState();
        sheet->applyFileSettings();
    }
    if (sheet)
        sheet->window().setWindowTitle(caption + path);
}

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The same file or folder on disk, whatever links or spellings lead to it.
bool sameEntry(const QString& a, const QString& b)
{
    std::error_code error;
    return std::filesystem::equivalent(fsPath(a), fsPath(b), error) && !error;
}

} // namespace

void newSheetFile(SheetView& sheet, const SheetFileSetup& setup)
{
    if (sheet.fileSession().newFile() == shell::FileSession::Outcome::Done)
        sheet.window().setWindowTitle(setup.newCaption + filePath(sheet));
}

void saveSheetAs(platform::WindowRegistry& windows, SheetFileSetup setup, SheetCopy copy)
{
    SheetView* sheet = sheetWithFile(windows, setup.sheetKind);
    // The header dialog writes what its boxes hold to the file it was opened on; it has said
    // why when it cannot.
    if (!sheet || !windows.close(setup.headerDialogKind))
        return;
    if (sheet->fileSession().saveAs(copy.texts, copy.step) != shell::FileSession::Outcome::Done)
        return;
    reopenSheet(windows, setup, filePath(*sheet), setup.saveAsCaption);
}

void backUpSheet(platform::WindowRegistry& windows, SheetFileSetup setup, SheetBackup backup)
{
    SheetView* sheet = sheetWithFile(windows, setup.sheetKind);
    if (!sheet)
        return;
    const auto answer = platform::showMessage(
        QStringLiteral("Fazendo Backup do Banco de Dados atual para o subdiretório Reserva.\n"
                       "Desde que o arquivo original não esteja neste subdiretório.\nContinuar?"),
        backup.questionTitle, PromptIcon::Question, PromptButtons::OkCancel);
    if (answer != PromptAnswer::Ok)
        return;
    const QString openPath = filePath(*sheet);
    const QString folder = platform::programPath(backup.folder);
    const QString backupPath = QDir(folder).filePath(QFileInfo(openPath).fileName());
    if (sameEntry(QFileInfo(openPath).absolutePath(), folder) || sameEntry(openPath, backupPath)) {
        platform::showMessage(QStringLiteral("Este arquivo já se encontra no diretório Reserva e "
                                             "seu backup não será possível"),
                              setup.messageTitle, PromptIcon::Exclamation);
        return;
    }
    const QFileInfo existing(backupPath);
    if ((existing.exists() || existing.isSymLink()) &&
        platform::showMessage(
            QStringLiteral("Já existe este nome de arquivo no diretório Reserva.\nSobrescrevê-lo?"),
            setup.messageTitle, PromptIcon::Question, PromptButtons::OkCancel,
            platform::keepsDataOnEnter) != PromptAnswer::Ok)
        return;
    // The backup carries what the windows hold; a row the file refuses stops it, said by its
    // control.
    if (!windows.close(setup.headerDialogKind) || !sheet->items().update() ||
        !sheet->header().update())
        return;

    QString why;
    bool copied = false;
    {
        const platform::BusyPointer busy;
        if (!QDir().mkpath(folder))
            why = QStringLiteral("A pasta %1 não pôde ser criada.")
                      .arg(QDir::toNativeSeparators(folder));
        else
            copied = sheet->fileSession().database().compactedCopy(backupPath, &why, true);
    }
    if (!copied) {
        platform::showMessage(QStringLiteral("O backup não foi feito.\r\n") + why,
                              setup.messageTitle, PromptIcon::Exclamation);
        return;
    }
    reopenSheet(windows, setup, openPath, backup.caption);
}

} // namespace sheets
