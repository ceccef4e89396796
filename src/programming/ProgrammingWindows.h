#pragma once

#include <QString>

namespace shell {
struct Suite;
}

namespace programming {

// The date picker's code for the sheet's "Em" box.
inline const QString sheetDateCode = QStringLiteral("1");

// The programming sheet under its kind, and its date box with the shared picker.
void registerProgrammingWindows(shell::Suite& suite);

} // namespace programming
