#pragma once

#include "BenchRun.h"

#include <QString>

#include <functional>
#include <optional>

class ProgramFolderFixture;
class ScriptedPrompt;

namespace sheets {
class SheetView;
}

namespace bench {

// The files an activity sheet's bench uses, each made by `make(path, activities)` in the program
// folder's `subfolder`: the file the window opens, a copy as made for the floor's writes, and a
// small file opened once before the counted opens (BenchRun.h, MemoryPeak).
struct SheetFiles {
    QString timed;
    QString floor;
    QString small;
};
std::optional<SheetFiles> makeSheetFiles(const ProgramFolderFixture& folder,
                                         const QString& subfolder, int activities,
                                         const std::function<bool(const QString&, int)>& make);

// The floor of a sheet's open: its item table read in the order shown, its header and its
// display settings; `rows` the rows read.
Timing sheetOpenFloor(const QString& path, int* rows);

// The row toolbar of an activity sheet bound to its file, beside the same writes made by the
// SQLite C library on `floorPath` (a copy of the file as made), each floor right after the click
// it stands for and its repaint: "+ Serviço" beside the two inserts of one transaction;
// "- Serviço" on the rows of one item (four at most) beside the deletes by rowid of the rows the
// click deleted, in one transaction, the window finding them in the rows it holds as the floor's
// program would find them in its own. What the user waits for is the click's handler and then
// the repaint of what shows: the handler is held to the floor, the repaint (the rows on display,
// which the floor does not draw) to a frame. Then "- Serviço" right after a "+ Serviço",
// untimed, on the rows of another item: the first after rows were added and placed, which puts
// the rows held back in stored order; beside the same floor.
struct RowButtonTimes {
    ClickTimes adding;
    ClickTimes deleting;
    int deletedRows = 0; // per run
    ClickTimes deletingAfterAdding;
    int rowsAddedBefore = 0; // by the last "+ Serviço" before it
    ClickTimes addingAfterDeleting;
};
// `startEntry` frees the adding buttons as a user does on that sheet.
RowButtonTimes timeRowButtons(sheets::SheetView& sheet, ScriptedPrompt& prompt,
                              const QString& floorPath, const std::function<void()>& startEntry);

// The lines of those steps.
void printRowButtons(const RowButtonTimes& times);

} // namespace bench
