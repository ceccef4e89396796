#pragma once

#include "measurement/SheetMode.h"
#include "shell/FileSession.h"

namespace shell {
struct Suite;
}

namespace measurement {

class MeasurementSheet;

// The sheet's file kind with the texts of its new-file and save-as commands.
shell::FileKind withFileCommandTexts(shell::FileKind kind, SheetMode mode);

// "&Novo": an empty measurement file made from the template, bound to the sheet.
void newMeasurementFile(MeasurementSheet& sheet);
// "&Salvar como..." and "Salvar &como...(período seguinte)": the open file copied under a new
// name, rolled over to the next period in the second case, and the sheet loaded afresh on the
// copy. The source file stays as it was.
void saveMeasurementAs(shell::Suite& suite, SheetMode mode, bool nextPeriod);
// "Backup": the open file copied under its own name into the backup folder, an older backup
// replaced only by a complete copy; the sheet is loaded afresh on the open file.
void backupMeasurement(shell::Suite& suite, SheetMode mode);

} // namespace measurement
