#pragma once

#include "sheets/HeaderRowDialog.h"

namespace shell {
struct Suite;
}

namespace measurement_control {

// The control sheet's header dialog dadosmed: the activity sheets' header dialog with the
// control's texts, layout and colours, dates from Calenda3, copying into the control sheet.
sheets::HeaderDialogSetup controlHeaderDialogSetup(shell::Suite& suite);

} // namespace measurement_control
