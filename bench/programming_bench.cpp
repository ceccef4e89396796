// Times the programming sheet on a file of 2,000 activities (200 title rows and 4,000 planned
// and realized rows; --activities changes the count): opening it through "abrir" (the rows by
// item and kind), a header-click sort, "+ Serviço" and "- Serviço" (bench/ActivityRowSteps.h)
// and the write of one edited row; beside the floor, the SQLite C library reading the same rows
// in the same order, sorting them by service, and one bound UPDATE holding while the field is as
// read; the planned-rows filter beside the same query; and a click with the title lock on (the
// title columns merged again, the lock run, the grid painted), work on the rows on display that has
// no floor and is held to a frame. Ends with the peak memory and the file's size.
#include "ActivityFile.h"
#include "ActivityRowSteps.h"
#include "BenchRun.h"
#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
#include "SqliteFloor.h"
#include "files/ProgrammingFile.h"
#include "platform/database/DataControl.h"
#include "platform/database/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/window/WindowRegistry.h"
#include "programming/ProgrammingSheet.h"
#include "programming/ProgrammingWindows.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/WindowKinds.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

int activityCount = 2000; // --activities
namespace file = files::programmingFile;

bool makeFile(const ProgramFolderFixture& folder, const QString& path, int activities)
{
    return bench::makeActivityFile(folder, QStringLiteral("sistema/programacao.kvt"), path,
                                   file::itemTable, activities, [](platform::db::FieldValues& row) {
                                       row.append({"seg", QStringLiteral("2")});
                                       row.append({"qua", QStringLiteral("1,5")});
                                       row.append({"sex", QStringLiteral(".")});
                                   });
}

} // namespace

int main(int argc, char** argv)
{
    activityCount = bench::Sizes(argc, argv, {{"activities", activityCount}})["activities"];
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ProgramFolderFixture folder;
    ScriptedPrompt prompt;
    const std::optional<bench::SheetFiles> files = bench::makeSheetFiles(
        folder, QStringLiteral("Programações"), activityCount,
        [&](const QString& file, int activities) { return makeFile(folder, file, activities); });
    if (!files) {
        std::fprintf(stderr, "could not make the programming file\n");
        return 1;
    }
    const QString& path = files->timed;
    const QString& floorPath = files->floor;
    platform::WindowRegistry windows;
    shell::Theme theme([] { return shell::StyleSettings{QStringLiteral("1"), {}}; });
    shell::Suite suite{windows, theme, {}};
    programming::registerProgrammingWindows(suite);
    windows.show(shell::kinds::Programming);
    auto* sheet = windows.loaded<programming::ProgrammingSheet>(shell::kinds::Programming);
    QApplication::processEvents();

    int floorRows = 0;
    const bench::Timing openFloor = bench::sheetOpenFloor(path, &floorRows);
    // A file opened and drawn once before the counted opens (BenchRun.h, MemoryPeak).
    prompt.answerFile(files->small);
    sheet->item(QStringLiteral("abrir")).trigger();
    QApplication::processEvents();
    const bench::MemoryPeak peak;
    double openingMemory = 0;
    const bench::Timing opening = bench::medianOf(
        [&] { sheet->item(QStringLiteral("abrir")).trigger(); },
        {[&] { prompt.answerFile(path); }, bench::keepFirstPeak(peak, &openingMemory)});
    // The window sorts, filters and writes on the file it holds open: so do the floors.
    FloorConnection openFile(path, FloorConnection::Access::ReadOnly);
    const bench::Timing sortFloor = bench::medianOf([&] {
        openFile.run({{"SELECT rowid, * FROM med ORDER BY \"Serviços\" COLLATE FOLDED, rowid"}});
    });
    const bench::Timing sorting =
        bench::medianOf([&] { emit sheet->grid().headerClicked(file::services); });
    const bench::RowButtonTimes rowButtons = bench::timeRowButtons(
        *sheet, prompt, floorPath, [&] { sheet->item(QStringLiteral("incluir")).trigger(); });
    platform::grid::DataGrid& grid = sheet->grid();
    // A value of its own each time: the engine writes nothing for one the row already holds.
    // The floor writes the row the step wrote right after the step and its repaint, holding while
    // the field is as read (as the sheet read it), and reads it back as stored, which is what the
    // sheet then shows.
    FloorConnection floorFile(floorPath, FloorConnection::Access::ReadWrite);
    int edit = 0;
    qint64 writtenRowid = -1;
    QString asRead;
    const bench::ClickTimes writing = bench::clickTimesOf(
        [&] {
            grid.setCellValue(file::monday, QStringLiteral("3,%1").arg(edit));
            grid.commitRow();
        },
        {[&] {
            // The move to the row and its repaint come before the step.
            grid.setCurrentCell(10 + ++edit, file::monday);
            QApplication::processEvents();
            platform::db::DataControl& items = sheet->items();
            writtenRowid = items.rowidAt(10 + edit);
            asRead =
                floorParameter(items.valueAt(10 + edit, items.fieldIndex(QStringLiteral("seg"))));
        }},
        [&] {
            return bench::measure([&] {
                const QString written = QStringLiteral("3,%1").arg(edit);
                floorFile.run({{"UPDATE med SET seg = ? WHERE rowid = ? AND (seg IS ? OR seg IS ?)",
                                {written, QString::number(writtenRowid), asRead, written}},
                               {"SELECT rowid, * FROM med WHERE rowid = ?",
                                {QString::number(writtenRowid)}}});
            });
            // A floor whose write the guard stopped would do less than the window: the bench says
            // so.
            if (floorFile.run(
                    {{"SELECT rowid FROM med WHERE rowid = ? AND seg = ?",
                      {QString::number(writtenRowid), QStringLiteral("3,%1").arg(edit)}}}) != 1) {
                std::fprintf(stderr, "the floor's write did not hold: the row was not as read\n");
                std::exit(1);
            }
        });

    int filterRows = 0;
    const bench::Timing filterFloor = bench::medianOf([&] {
        filterRows = openFile.run(
            {{"SELECT rowid, * FROM med WHERE Un LIKE 'P' OR Un LIKE '\\_' ESCAPE '\\' OR "
              "Un LIKE '-' OR Un LIKE 'T' OR Un LIKE 'G' ORDER BY rowid"}});
    });
    const bench::Timing filtering =
        bench::medianOf([&] { sheet->item(QStringLiteral("mnuprevistas")).trigger(); },
                        {[&] { sheet->item(QStringLiteral("mnutodas")).trigger(); }, {}});
    const int plannedRows = grid.rowCount();
    sheet->item(QStringLiteral("mnutodas")).trigger();
    sheet->findChild<QCheckBox*>(QStringLiteral("SSCheck3"))->setChecked(true);
    grid.setCurrentCell(0, file::monday);
    const bench::Timing clicking = bench::medianOf([&] {
        emit grid.mousePressed();
        emit grid.mouseReleased();
        grid.grab();
    });

    std::printf("programming sheet on %d activities (%d rows, floor read %d), median of %d runs\n",
                activityCount, grid.rowCount(), floorRows, bench::runs);
    bench::printStep("open the file through \"abrir\"", opening, openFloor,
                     QStringLiteral("(%1 MB at its peak, file %2 MB, %3 x)")
                         .arg(openingMemory, 0, 'f', 1)
                         .arg(bench::fileMegabytes(path), 0, 'f', 1)
                         .arg(openingMemory / bench::fileMegabytes(path), 0, 'f', 1));
    bench::printStep("header-click sort by service", sorting, sortFloor);
    bench::printRowButtons(rowButtons);
    bench::printStep("write one edited row", writing.handler, writing.floor);
    bench::printStep("  then the repaint", writing.posted,
                     QStringLiteral("(no floor: the rows on display; aim a frame, 16.7 ms)"));
    bench::printStep("\"Somente previstas\"", filtering, filterFloor,
                     QStringLiteral("(%1 rows, floor %2)").arg(plannedRows).arg(filterRows));
    bench::printStep("click with the lock on, merged, drawn", clicking,
                     QStringLiteral("(no floor: the rows on display; aim a frame, 16.7 ms)"));
    windows.closeAll();
    bench::printUsage(path);
    return 0;
}
