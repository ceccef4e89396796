#pragma once

namespace shell {
struct Suite;
}

namespace serventa {

// Makes every window of the suite known to the registry: the shell's own, then each built
// module's, with the date picker codes of their windows.
void registerSuiteWindows(shell::Suite& suite);

} // namespace serventa
