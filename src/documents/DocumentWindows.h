#pragma once

namespace shell {
struct Suite;
}

namespace documents {

// The register's home page under its kind.
void registerDocumentWindows(shell::Suite& suite);

} // namespace documents
