#pragma once

#include <QString>

namespace shell {
struct Suite;
}

namespace measurement_control {

// The control's own date picker, apart from the shared one, with its own target codes.
inline const QString controlDatePickerKind = QStringLiteral("Calenda3");
// The sheet's "Em" box.
inline const QString sheetDateCode = QStringLiteral("cm1");

// The header dialog's codes: Em, Data, Início and Final.
namespace dateCodes {
inline const QString headerMadeOn = QStringLiteral("cm5");
inline const QString headerDate = QStringLiteral("cm2");
inline const QString headerStart = QStringLiteral("cm3");
inline const QString headerEnd = QStringLiteral("cm4");
} // namespace dateCodes

// Makes Calenda3 known to the registry with its codes.
void registerControlDatePicker(shell::Suite& suite);

} // namespace measurement_control
