#pragma once

#include <QString>

namespace shell {
struct Suite;
}

namespace programming {

// The date picker's code for the sheet's "Em" box.
inline const QString sheetDateCode = QStringLiteral("1");

// The sheet's header dialog, closed (its boxes written) before the sheet copies its file.
inline const QString headerDialogKind = QStringLiteral("dadosprog");

// The flowchart of the programming and control activities.
inline const QString flowchartKind = QStringLiteral("fluxom");

// The programming sheet under its kind with its flowchart, and its date box with the shared
// picker.
void registerProgrammingWindows(shell::Suite& suite);

} // namespace programming
