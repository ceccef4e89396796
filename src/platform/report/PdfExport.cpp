/*
 * Writes PDFs through a QSaveFile, so the path keeps what it held unless every step succeeds, and
 * adds an export command to a print preview's tools. The command asks for a file through the
 * installed prompt and hands it to the caller's writer. writePdfFile checks the folder, opens the
 * save file, lets the caller paint on a QPdfWriter, and only then commits.
 */
#include "platform/report/PdfExport.h"

#include "platform/prompt/Prompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QSaveFile>
#include <QToolBar>

namespace platform::report {

namespace {

// A folder marked read-only stays so for a user, such as the administrator, whom the system
// would let write in it all the same.
bool folderTakesFiles(const QFileInfo& folder)
{
    // Any one of the owner, group or other write bits is enough; a folder with none is refused
    // even when isWritable answers yes.
    constexpr QFileDevice::Permissions anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // A path whose folder is not a directory passes this check and is left for the open below to
    // report.
    return !folder.isDir() || (folder.isWritable() && (folder.permissions() & anyWrite));
}

} // namespace

bool writePdfFile(const QString& path, const QString& title,
                  const std::function<bool(QPdfWriter& writer)>& paintPages,
                  const QString& unpainted, QString* error)
{
    const QFileInfo target(path);
    // Fills `*error`, which must not be null, and returns false, so each failing step ends in one
    // line.
    const auto failed = [&](const QString& why) {
        *error = QStringLiteral("O arquivo \"%1\" não pôde ser gravado: %2.")
                     .arg(QDir::toNativeSeparators(target.absoluteFilePath()), why);
        return false;
    };
    if (!folderTakesFiles(QFileInfo(target.absolutePath())))
        return failed(QStringLiteral("a pasta é somente leitura"));
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return failed(out.errorString());
    {
        // The writer lives in its own block so that it is destroyed, and done with `out`, before
        // the commit.
        QPdfWriter writer(&out);
        writer.setTitle(title);
        writer.setCreator(QCoreApplication::applicationName());
        // Returning without a commit leaves the temporary uncommitted, and QSaveFile discards it.
        if (!paintPages(writer))
            return failed(unpainted);
    }
    if (!out.commit())
        return failed(out.errorString());
    return true;
}

void addPdfExport(QPrintPreviewDialog& dialog, const QString& name,
                  const std::function<QString(const QString& path)>& exportTo)
{
    // Only the first toolbar found takes the command; a preview without one gets none.
    auto* tools = dialog.findChild<QToolBar*>();
    if (!tools)
        return;
    tools->addSeparator();
    // `name` and `exportTo` are captured by value, because the action outlives this call.
    tools->addAction(QStringLiteral("Exportar PDF"), &dialog, [name, exportTo] {
        // No folder of its own: the dialog opens where the user last chose a file, or in the
        // user's folder.
        const QString path = prompt().saveFileName({QStringLiteral("Exportar para PDF"),
                                                    QStringLiteral("PDF (*.pdf)"),
                                                    {},
                                                    name + QStringLiteral(".pdf")});
        // Empty means the user cancelled the dialog or refused to replace a file.
        if (path.isEmpty())
            return;
        if (const QString failure = exportTo(path); !failure.isEmpty())
            showMessage(failure);
    });
}

} // namespace platform::report
