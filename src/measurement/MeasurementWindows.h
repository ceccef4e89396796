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

// Makes the two sheet windows and their column choosers known to the registry.
void registerMeasurementWindows(shell::Suite& suite);

} // namespace measurement
