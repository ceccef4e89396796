#pragma once

#include "measurement/SheetMode.h"
#include "sheets/HeaderRowDialog.h"

namespace shell {
struct Suite;
}

namespace measurement {

// The header dialog "Cabeçalhos das planilhas" of a sheet (dadosmed2 for the quantity sheet,
// dadosmed3 for the percentage sheet): the family's header-row dialog over the measurement
// file's header, which can also make the company, work, client and logo the defaults of every
// new measurement file.
sheets::HeaderDialogSetup headerDialogSetup(shell::Suite& suite, SheetMode mode);

} // namespace measurement
