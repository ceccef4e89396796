#pragma once

#include <QString>

namespace shell {

// The title of the suite's own message boxes.
inline const QString programTitle = QStringLiteral(" Quintara: Serventa");
// The name the suite's settings are kept under: the main window's place, the widths the user
// gives the columns of its windows' grids.
inline const QString programSettingsName = QStringLiteral(" Quintara: Serventa");

} // namespace shell
