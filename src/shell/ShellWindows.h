#pragma once

namespace shell {

struct Suite;

// Makes the shell's windows known to the registry: the suite's settings and about windows and
// the shared date picker, help and notes windows.
void registerShellWindows(Suite& suite);

} // namespace shell
