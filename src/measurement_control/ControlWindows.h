#pragma once

namespace shell {
struct Suite;
}

namespace measurement_control {

// The control sheet under its kind, the chart window it opens and its date picker.
void registerControlWindows(shell::Suite& suite);

} // namespace measurement_control
