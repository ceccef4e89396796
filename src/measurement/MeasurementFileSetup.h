#pragma once

#include "measurement/SheetMode.h"
#include "sheets/SheetFileCommands.h"
#include "shell/FileSession.h"

namespace measurement {

// The sheet's file kind with the texts of its new-file and save-as commands.
shell::FileKind withFileCommandTexts(shell::FileKind kind, SheetMode mode);

// What the family's file commands need of a measurement sheet: its kinds, titles and captions.
sheets::SheetFileSetup fileSetup(SheetMode mode);
// "&Salvar como...": the open file copied as it is.
sheets::SheetCopy measurementCopy();
// "Salvar &como...(período seguinte)": the copy rolled over to the next period by the row
// formulas of the sheet's mode.
sheets::SheetCopy nextPeriodCopy(SheetMode mode);
// "Backup", into the folder Reserva.
sheets::SheetBackup measurementBackup(SheetMode mode);

} // namespace measurement
