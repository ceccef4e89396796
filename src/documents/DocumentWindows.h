#pragma once

#include "document_tools/RegisterReports.h"

namespace shell {
struct Suite;
}

namespace documents {

// The register's home page, its documents sheet and the sheet's flow analysis and file viewer
// under their kinds, and the sheet's date picker codes. The home page's reports go to
// `reportOutput` (none: the print preview over the home page).
void registerDocumentWindows(shell::Suite& suite,
                             const document_tools::ReportOutput& reportOutput = {});

} // namespace documents
