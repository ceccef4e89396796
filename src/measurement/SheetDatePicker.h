#pragma once

#include "measurement/SheetMode.h"

#include <QString>

class QWidget;

namespace shell {
struct Suite;
}

namespace measurement {

// The measurement sheets' own date picker, apart from the other modules' one.
inline const QString sheetDatePickerKind = QStringLiteral("Calenda2");

// The boxes a picked day can go to, by code: in the sheet, "Em"; in its header dialog "Data",
// "Início do projeto", "Final do projeto" and "Em".
enum class DateBox { SheetDate, HeaderDate, HeaderStart, HeaderEnd, HeaderMadeOn };
// 1, 2, 3, 4 and 5 in the quantity mode, ten times that in the percentage mode.
int dateCode(SheetMode mode, DateBox box);

// Makes Calenda2 known to the registry, with the codes of both sheets and both header dialogs.
void registerSheetDatePicker(shell::Suite& suite);

// Shows Calenda2 for the code, placed 700 twips right of and 1500 twips below the button's
// place in its frame, taken as a place on the screen.
void showSheetDatePicker(shell::Suite& suite, int code, const QWidget& button);

} // namespace measurement
