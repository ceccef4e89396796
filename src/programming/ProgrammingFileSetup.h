#pragma once

#include "sheets/SheetFileCommands.h"
#include "shell/FileSession.h"

namespace programming {

// Programming files: made from the shipped template in the folder Programações under the first
// free name programacaoN.mdb, opened when they hold the three tables and the header row, and
// the texts of new, open and save as.
shell::FileKind programmingFileKind();

// What the family's file commands need of the programming sheet: its kinds, captions and the
// order an opened file's rows are listed in (by item, then kind).
sheets::SheetFileSetup programmingFileSetup();
// "&Salvar como...": a plain copy of the open file.
sheets::SheetCopy programmingCopy();

} // namespace programming
