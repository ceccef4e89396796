/*
 * Drives an activity sheet's row toolbar and times it beside SQLite floors that replay the same
 * writes on a separate copy of the file. makeSheetFiles creates the three files, sheetOpenFloor
 * times the bare reads behind an open, and timeRowButtons runs four click scenarios through
 * clickTimesOf, doing the set-up in untimed callbacks. The floor connection, the snapshot of held
 * rowids and the RowButtonTimes counters are shared by the lambdas, so each scenario starts from
 * the rows the previous one left. printRowButtons formats the result.
 */
#include "ActivityRowSteps.h"

#include "ActivityFile.h"
#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
#include "SqliteFloor.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "sheets/SheetView.h"

#include <QAction>
#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace bench {

namespace {

// The item of the row `part` of the way down, whose rows "- Serviço" deletes.
QString itemPartWay(const platform::db::DataControl& rows, double part)
{
    // The row index is rounded down: with 400 rows, `part` 0.5 reads row 200.
    return rows.valueAt(int(rows.recordCount() * part), rows.fieldIndex(QStringLiteral("Item")))
        .toString();
}

int firstRowOf(const platform::db::DataControl& rows, const QString& item)
{
    const int column = rows.fieldIndex(QStringLiteral("Item"));
    // This is a linear scan that returns the first matching row, or -1 when no row has that item.
    for (int row = 0; row < rows.recordCount(); ++row)
        if (rows.valueAt(row, column).toString() == item)
            return row;
    return -1;
}

// The rowids of every row the sheet holds, in order.
QList<qint64> rowidsOf(const platform::db::DataControl& rows)
{
    QList<qint64> rowids;
    for (int row = 0; row < rows.recordCount(); ++row)
        rowids.append(rows.rowidAt(row));
    // The rowids are sorted by value, not kept in display order, because std::set_difference needs
    // sorted ranges.
    std::sort(rowids.begin(), rowids.end());
    return rowids;
}

} // namespace

std::optional<SheetFiles> makeSheetFiles(const ProgramFolderFixture& folder,
                                         const QString& subfolder, int activities,
                                         const std::function<bool(const QString&, int)>& make)
{
    const SheetFiles files{folder.path(subfolder + QStringLiteral("/grande.mdb")),
                           folder.path(subfolder + QStringLiteral("/chao.mdb")),
                           folder.path(subfolder + QStringLiteral("/pequena.mdb"))};
    // The makes short-circuit: after the first failure no later file is made, and the result is
    // empty.
    if (!folder.isValid() || !make(files.timed, activities) || !make(files.floor, activities) ||
        !make(files.small, firstOpenActivities))
        return std::nullopt;
    return files;
}

Timing sheetOpenFloor(const QString& path, int* rows)
{
    // The three queries repeat what an open reads. `*rows` is overwritten on every run, so it
    // holds the value from the last run.
    return medianOf([&] {
        *rows = sqliteFloor(path, {{"SELECT rowid, * FROM med ORDER BY Item COLLATE FOLDED, "
                                    "Un COLLATE FOLDED, rowid"},
                                   {"SELECT rowid, * FROM Dados ORDER BY rowid"},
                                   {"SELECT rowid, * FROM exibb ORDER BY rowid"}});
    });
}

RowButtonTimes timeRowButtons(sheets::SheetView& sheet, ScriptedPrompt& prompt,
                              const QString& floorPath, const std::function<void()>& startEntry)
{
    RowButtonTimes times;
    platform::db::DataControl& rows = sheet.items();
    // Both items are picked from the rows as opened, before any click. Half and a quarter of the
    // way down are different places, so the two delete scenarios hit different items.
    const QString item = itemPartWay(rows, 0.5);
    const QString otherItem = itemPartWay(rows, 0.25);

    // The window writes on the connection it holds open: so do the floors, each right after
    // the click it stands for and its repaint, on the rows that click wrote. The floor's file
    // holds the rows as made, as the window's did before its buttons.
    FloorConnection floor(floorPath, FloorConnection::Access::ReadWrite);
    // Each adding floor inserts the same two "999" rows that a "+ Serviço" click adds. The floor
    // file keeps them, so it grows by two rows per run.
    const FloorRead insert{"INSERT INTO med (Item, \"Serviços\", Un) VALUES (?, ?, ?)"};
    const auto addingFloor = [&] {
        return measure([&] {
            floor.run({{"BEGIN"},
                       {insert.sql, {"999", "Nova atividade", "P"}},
                       {insert.sql, {"999", "Nova atividade", "R"}},
                       {"COMMIT"}});
        });
    };
    // The rows held before a "- Serviço", whose floor deletes those of them the click deleted.
    QList<qint64> heldBefore;
    const auto holdRows = [&] { heldBefore = rowidsOf(rows); };
    // The floor deletes the rowids that were held before the click and are gone after it. With
    // {1,2,3,4,5} before and {1,4,5} after, it deletes 2 and 3.
    const auto deletingFloor = [&] {
        const QList<qint64> held = rowidsOf(rows);
        QList<qint64> deleted;
        std::set_difference(heldBefore.begin(), heldBefore.end(), held.begin(), held.end(),
                            std::back_inserter(deleted));
        std::vector<FloorRead> statements{{"BEGIN"}};
        for (const qint64 rowid : deleted)
            statements.push_back({"DELETE FROM med WHERE rowid = ?", {QString::number(rowid)}});
        statements.push_back({"COMMIT"});
        // Both delete scenarios overwrite this count, so it ends up holding the last run of "-
        // Serviço" after "+ Serviço".
        times.deletedRows = int(deleted.size());
        return measure([&] { floor.run(statements); });
    };

    // startEntry runs before the first add click, since the adding buttons need it.
    startEntry();
    const auto addClick = [&] { sheet.item(QStringLiteral("duplalinha")).trigger(); };
    // The adding runs have no untimed set-up: each run adds to the rows the previous run left.
    times.adding = clickTimesOf(addClick, {}, addingFloor);

    const auto deleteClick = [&] { sheet.item(QStringLiteral("excluirpr")).trigger(); };
    const auto onRowOf = [&](const QString& shown) {
        // Handling events here lets the grid apply the selection before the answers are queued and
        // the click comes.
        sheet.grid().setCurrentCell(firstRowOf(rows, shown), 0);
        QCoreApplication::processEvents();
        // The question, then the note on the rows left.
        prompt.answer(platform::PromptAnswer::Ok);
        prompt.answer(platform::PromptAnswer::Ok);
        // The snapshot is taken after the set-up and before the timed click, so the floor's
        // difference covers only that click's deletes.
        holdRows();
    };
    // Clearing afterwards drops any queued answer a run did not use, so the next run starts with
    // none.
    times.deleting =
        clickTimesOf(deleteClick, {[&] { onRowOf(item); }, [&] { prompt.clear(); }}, deletingFloor);
    times.deletingAfterAdding = clickTimesOf(deleteClick,
                                             {[&] {
                                                  // This counts the rows that one "+ Serviço" added,
                                                  // measured around a single click once its events are
                                                  // handled.
                                                  const int before = rows.recordCount();
                                                  addClick();
                                                  QCoreApplication::processEvents();
                                                  times.rowsAddedBefore =
                                                      rows.recordCount() - before;
                                                  onRowOf(otherItem);
                                              },
                                              [&] { prompt.clear(); }},
                                             deletingFloor);
    int deletedItem = 0;
    times.addingAfterDeleting =
        clickTimesOf(addClick,
                     {[&] {
                          // `deletedItem` rises on each run, so each run deletes a different item:
                          // 0.70, 0.71, and so on of the way down the rows held at that moment.
                          onRowOf(itemPartWay(rows, 0.7 + 0.01 * deletedItem++));
                          deleteClick();
                          QCoreApplication::processEvents();
                          prompt.clear();
                      },
                      {}},
                     addingFloor);
    return times;
}

void printRowButtons(const RowButtonTimes& times)
{
    // The repaint lines have no floor; they are held to one frame at 60 Hz.
    const QString frame = QStringLiteral("(no floor: the rows on display; aim a frame, 16.7 ms)");
    printStep("\"+ Serviço\", the click", times.adding.handler, times.adding.floor,
              QStringLiteral("(floor: the two inserts)"));
    printStep("  then the repaint", times.adding.posted, frame);
    printStep("\"- Serviço\", the click", times.deleting.handler, times.deleting.floor,
              QStringLiteral("(%1 rows; floor: their deletes by rowid)").arg(times.deletedRows));
    printStep("  then the repaint", times.deleting.posted, frame);
    printStep("\"- Serviço\" after \"+ Serviço\"", times.deletingAfterAdding.handler,
              times.deletingAfterAdding.floor,
              QStringLiteral("(%1 rows added before; later click's CPU %2 ms)")
                  .arg(times.rowsAddedBefore)
                  .arg(times.deleting.handler.cpuMs, 0, 'f', 2));
    printStep("  then the repaint", times.deletingAfterAdding.posted, frame);
    printStep(
        "\"+ Serviço\" after \"- Serviço\"", times.addingAfterDeleting.handler,
        times.addingAfterDeleting.floor,
        QStringLiteral("(later click's CPU %1 ms)").arg(times.adding.handler.cpuMs, 0, 'f', 2));
    printStep("  then the repaint", times.addingAfterDeleting.posted, frame);
}

} // namespace bench
