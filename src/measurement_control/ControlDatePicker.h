#pragma once

#include <QString>

namespace shell {
struct Suite;
}

namespace measurement_control {

// The control sheet's own date picker, apart from the other modules' ones, with its own codes.
inline const QString controlDatePickerKind = QStringLiteral("Calenda3");
// The sheet's "Em" box.
inline const QString sheetDateCode = QStringLiteral("cm1");

// Makes Calenda3 known to the registry with the control sheet's codes.
void registerControlDatePicker(shell::Suite& suite);

} // namespace measurement_control
