// Times the programming sheet on a file of 2,000 activities (200 title rows and 4,000 planned
// and realized rows; --activities changes the count): opening it through "abrir" (the rows by
// item and kind), a header-click sort, a "+ Serviço" and the write of one edited row; beside the
// floor, the SQLite C library running the same query, and the same two inserts in one
// transaction; the planned-rows filter beside the same query, and a click with the title lock
// on (the title columns merged again, the lock run, the grid painted) beside a walk of the
// service column. Ends with the process's CPU time, its peak memory and the file's size.
#include "ActivityFile.h"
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
#include <QElapsedTimer>

#include <sqlite3.h>

#include <cstdio>

namespace {

int activityCount = 2000; // --activities
namespace file = files::programmingFile;

bool makeFile(const ProgramFolderFixture& folder, const QString& path)
{
    return bench::makeActivityFile(folder, QStringLiteral("sistema/programacao.kvt"), path,
                                   file::itemTable, activityCount,
                                   [](platform::db::FieldValues& row) {
                                       row.append({"seg", QStringLiteral("2")});
                                       row.append({"qua", QStringLiteral("1,5")});
                                       row.append({"sex", QStringLiteral(".")});
                                   });
}

// The two inserts of "+ Serviço" by the SQLite C library alone, in one transaction.
double insertFloor(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        return -1;
    sqlite3_exec(db, "PRAGMA synchronous=FULL; BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO med (Item, \"Serviços\", Un) VALUES (?, ?, ?)", -1, &insert,
                       nullptr);
    for (const char* kind : {"P", "R"}) {
        sqlite3_bind_text(insert, 1, "999", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, "Nova atividade", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, kind, -1, SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    activityCount = bench::Sizes(argc, argv, {{"activities", activityCount}})["activities"];
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ProgramFolderFixture folder;
    ScriptedPrompt prompt;
    const QString path = folder.path(QStringLiteral("Programações/grande.mdb"));
    const QString floorPath = folder.path(QStringLiteral("Programações/chao.mdb"));
    if (!folder.isValid() || !makeFile(folder, path) || !makeFile(folder, floorPath)) {
        std::fprintf(stderr, "could not make the programming file\n");
        return 1;
    }
    platform::WindowRegistry windows;
    shell::Theme theme([] { return shell::StyleSettings{QStringLiteral("1"), {}}; });
    shell::Suite suite{windows, theme, {}};
    programming::registerProgrammingWindows(suite);
    windows.show(shell::kinds::Programming);
    auto* sheet = windows.loaded<programming::ProgrammingSheet>(shell::kinds::Programming);
    QApplication::processEvents();

    int floorRows = 0;
    const double floor =
        sqliteFloor(path,
                    {{"SELECT rowid, * FROM med ORDER BY Item COLLATE NOCASE, Un COLLATE NOCASE"},
                     {"SELECT rowid, * FROM Dados ORDER BY rowid"},
                     {"SELECT rowid, * FROM exibb ORDER BY rowid"}},
                    &floorRows)
            .cpuMs;
    const bench::Timing opening = bench::measure([&] {
        prompt.answerFile(path);
        sheet->item(QStringLiteral("abrir")).trigger();
        QApplication::processEvents();
    });
    const bench::Timing sorting = bench::measure([&] {
        emit sheet->grid().headerClicked(file::services);
        QApplication::processEvents();
    });
    sheet->item(QStringLiteral("incluir")).trigger();
    const bench::Timing adding = bench::measure([&] {
        sheet->item(QStringLiteral("duplalinha")).trigger();
        QApplication::processEvents();
    });
    const double addingFloor = insertFloor(floorPath);
    platform::grid::DataGrid& grid = sheet->grid();
    grid.setCurrentCell(10, file::monday);
    const bench::Timing writing = bench::measure([&] {
        grid.setCellValue(file::monday, QStringLiteral("3,5"));
        grid.commitRow();
    });

    int filterRows = 0;
    const double filterFloor = sqliteFloor(
        path,
        "SELECT rowid, * FROM med WHERE Un LIKE 'P' OR Un LIKE '\\_' ESCAPE '\\' OR Un LIKE '-' "
        "OR Un LIKE 'T' OR Un LIKE 'G' ORDER BY rowid",
        std::nullopt, &filterRows);
    const bench::Timing filtering = bench::measure([&] {
        sheet->item(QStringLiteral("mnuprevistas")).trigger();
        QApplication::processEvents();
    });
    const int plannedRows = grid.rowCount();
    sheet->item(QStringLiteral("mnutodas")).trigger();
    int walkedRows = 0;
    const double walkFloor =
        sqliteFloor(path, "SELECT \"Serviços\" FROM med ORDER BY rowid", std::nullopt, &walkedRows);
    sheet->findChild<QCheckBox*>(QStringLiteral("SSCheck3"))->setChecked(true);
    grid.setCurrentCell(0, file::monday);
    const bench::Timing clicking = bench::measure([&] {
        emit grid.mousePressed();
        emit grid.mouseReleased();
        grid.grab();
    });

    std::printf("rows %d (floor read %d)\n", grid.rowCount(), floorRows);
    std::printf("floor (SQLite C, by item and kind)   %8.1f ms CPU\n", floor);
    std::printf("open the file through \"abrir\"       %8.1f ms  (%.1f x floor, CPU %.1f ms)\n",
                opening.wallMs, opening.cpuMs / floor, opening.cpuMs);
    std::printf("header-click sort by service         %8.1f ms  (%.1f x floor, CPU %.1f ms)\n",
                sorting.wallMs, sorting.cpuMs / floor, sorting.cpuMs);
    std::printf("floor (SQLite C, two inserts)        %8.1f ms\n", addingFloor);
    std::printf("\"+ Serviço\" with the rows read again %8.1f ms  (%.1f x insert floor, CPU %.1f "
                "ms)\n",
                adding.wallMs, adding.wallMs / addingFloor, adding.cpuMs);
    std::printf("write one edited row                 %8.1f ms  (CPU %.1f ms)\n", writing.wallMs,
                writing.cpuMs);
    std::printf("floor (SQLite C, planned rows)       %8.1f ms  (%d rows)\n", filterFloor,
                filterRows);
    std::printf("\"Somente previstas\"                  %8.1f ms  (%.1f x floor, CPU %.1f ms, %d "
                "rows)\n",
                filtering.wallMs, filtering.wallMs / filterFloor, filtering.cpuMs, plannedRows);
    std::printf("floor (SQLite C, service column)     %8.1f ms  (%d rows)\n", walkFloor,
                walkedRows);
    std::printf("click with the lock on, merged, drawn %7.1f ms  (%.1f x floor, CPU %.1f ms)\n",
                clicking.wallMs, clicking.wallMs / walkFloor, clicking.cpuMs);
    windows.closeAll();
    std::printf("process CPU time %.1f ms\n", bench::cpuMs());
    bench::printUsage(path);
    return 0;
}
