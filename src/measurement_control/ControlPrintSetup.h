#pragma once

#include "sheets/ActivityPrintCommands.h"

namespace measurement_control {

// The report on the special paper, the draft print of the rows grid and the quick export of the
// description section ("Item" to "P/R"), which can be repeated at once.
sheets::ActivityPrintSetup controlPrintSetup();

} // namespace measurement_control
