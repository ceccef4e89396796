/*
 * Redirects sheet printing and desktop opening for tests. catchOutputs sends every print to
 * relatorio.pdf in the output folder, deleted first so an old file cannot pass a check. It also
 * records each path the sheets ask the desktop to open, instead of opening it. releaseOutputs
 * removes both hooks and deletes the recorded files, and firstExport reads the first recorded file
 * as a workbook.
 */
#include "ActivityPrintingFixture.h"

#include "platform/process/ProgramStart.h"
#include "platform/report/ReportEngine.h"
#include "sheets/SheetPrinting.h"

#include <QFile>

void ActivityPrintingFixture::catchOutputs()
{
    pdf = output.filePath("relatorio.pdf");
    QFile::remove(pdf);
    sheets::installPrintOutput({[this](platform::report::ReportEngine& engine,
                                       const QString& dataFile, const QString& templatePath) {
                                    return engine.writePdf(dataFile, templatePath, pdf);
                                },
                                {}});
    opened.clear();
    platform::installDesktopOpener([this](const QString& path) {
        opened << path;
        // Reporting success lets the sheet go on as if the file had been opened.
        return true;
    });
}

void ActivityPrintingFixture::releaseOutputs()
{
    // Empty handlers undo both installs, so later tests print and open normally.
    sheets::installPrintOutput({});
    platform::installDesktopOpener({});
    for (const QString& path : std::as_const(opened))
        QFile::remove(path);
}

std::optional<platform::workbook::SheetTable>
ActivityPrintingFixture::firstExport(QString& error) const
{
    // value(0) gives an empty path when nothing was opened.
    const auto book = platform::workbook::Workbook::open(opened.value(0), &error);
    if (!book)
        return std::nullopt;
    // Reads only the first sheet, by its name.
    return book->readSheet(book->sheetNames().value(0), &error);
}
