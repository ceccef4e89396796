#pragma once

namespace shell {
struct Suite;
}

namespace documents {

// The register's home page and its documents sheet under their kinds, and the sheet's date
// picker codes.
void registerDocumentWindows(shell::Suite& suite);

} // namespace documents
