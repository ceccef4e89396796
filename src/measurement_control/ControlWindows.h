#pragma once

namespace shell {
struct Suite;
}

namespace measurement_control {

// The control sheet under its kind.
void registerControlWindows(shell::Suite& suite);

} // namespace measurement_control
