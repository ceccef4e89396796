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

// The sheet's column chooser on the programming file's column row.
inline const QString columnChooserKind = QStringLiteral("exibprog");
// The flowchart of the programming and control activities.
inline const QString flowchartKind = QStringLiteral("fluxom");

// The programming sheet, its header dialog, its column chooser and its flowchart under their
// kinds, and their date boxes with the shared picker.
void registerProgrammingWindows(shell::Suite& suite);

} // namespace programming
