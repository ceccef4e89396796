#pragma once

#include "measurement/SheetMode.h"
#include "sheets/SheetFileCommands.h"
#include "shell/FileSession.h"

namespace measurement {

// The sheet's file kind with the texts of its new-file and save-as commands.
shell::FileKind withFileCommandTexts(shell::FileKind kind, SheetMode mode);

// What the family's file commands need of a measurement sheet: its kinds, titles and captions.
sheets::SheetFileSetup fileSetup(SheetMode mode);
// "&Salvar como..." and "Salvar &como...(período seguinte)": the second rolls the copy over to
// the next period.
sheets::SheetCopy measurementCopy(bool nextPeriod);
// "Backup", into the folder Reserva.
sheets::SheetBackup measurementBackup(SheetMode mode);

} // namespace measurement
