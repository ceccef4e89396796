#pragma once

namespace shell {
struct Suite;
}

namespace measurement_control {

// The control sheet, its header dialog, its date picker and the chart window it opens, under
// their kinds.
void registerControlWindows(shell::Suite& suite);

} // namespace measurement_control
