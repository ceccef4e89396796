#pragma once

#include "sheets/ActivityPrintCommands.h"

namespace programming {

// The fortnightly and weekly reports, and the quick export of the grid's one section, once per
// file bound.
sheets::ActivityPrintSetup programmingPrintSetup();

} // namespace programming
