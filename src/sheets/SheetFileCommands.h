#pragma once

#include "shell/FileSession.h"

namespace platform {
class WindowRegistry;
}

namespace sheets {

class SheetView;

// What a sheet's file commands need besides its file session: the registry kinds of the sheet
// (closed and shown again on a copy, so it loads afresh) and of its header dialog (closed
// before any copy, writing its boxes to the file it was opened on), the title of the commands'
// own boxes and the window captions, each followed by the file's path.
struct SheetFileSetup {
    QString sheetKind;
    QString headerDialogKind;
    QString messageTitle;
    QString newCaption;    // after "&Novo"
    QString saveAsCaption; // after a save as
};

// One way of saving the open file under a new name: the command's texts and a step run on the
// copy before the sheet turns to it (a roll-over to the next period), or none.
struct SheetCopy {
    shell::FileCommandTexts texts;
    shell::FileSession::CopyStep step;
};

// Where a sheet's backups go: a folder of the program's folder, the title of the question that
// starts a backup and the window caption after it.
struct SheetBackup {
    QString folder;
    QString questionTitle;
    QString caption;
};

// "&Novo": an empty file made from the kind's template, bound to the sheet.
void newSheetFile(SheetView& sheet, const SheetFileSetup& setup);
// A save as: the open file copied under a new name (the copy step run on it), and the sheet
// loaded afresh on the copy. The source file stays as it was. The sheet is closed on the way:
// the arguments are taken by value, nothing of the sheet is used after.
void saveSheetAs(platform::WindowRegistry& windows, SheetFileSetup setup, SheetCopy copy);
// "Backup": the open file copied under its own name into the backup folder, an older backup
// replaced only by a complete copy; the sheet is loaded afresh on the open file.
void backUpSheet(platform::WindowRegistry& windows, SheetFileSetup setup, SheetBackup backup);

} // namespace sheets
