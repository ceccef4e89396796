#pragma once

#include <QString>

namespace shell {

// The title of the suite's own message boxes.
inline const QString programTitle = QStringLiteral(" Quintara: Serventa");

} // namespace shell
