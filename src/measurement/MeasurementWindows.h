#pragma once

#include "measurement/SheetMode.h"

#include <QString>

namespace shell {
struct Suite;
}

namespace measurement {

// The given names of the column choosers, one per sheet; the sheets are shell::kinds.
inline const QString quantityChooserKind = QStringLiteral("exib");
inline const QString percentageChooserKind = QStringLiteral("exib2");

QString sheetKind(SheetMode mode);
QString chooserKind(SheetMode mode);
QString headerDialogKind(SheetMode mode); // dadosmed2, dadosmed3

// Makes the two sheet windows, their column choosers and header dialogs, and the sheets' date
// picker known to the registry.
void registerMeasurementWindows(shell::Suite& suite);

} // namespace measurement
