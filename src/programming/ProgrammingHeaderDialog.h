#pragma once

#include "sheets/HeaderRowDialog.h"

namespace shell {
struct Suite;
}

namespace programming {

// The shared picker's codes of the header dialog's Em, Data, Início and Final boxes.
namespace dateCodes {
inline const QString headerMadeOn = QStringLiteral("5");
inline const QString headerDate = QStringLiteral("2");
inline const QString headerStart = QStringLiteral("3");
inline const QString headerEnd = QStringLiteral("4");
} // namespace dateCodes

// The programming sheet's header dialog dadosprog: the activity sheets' header dialog with the
// programming's texts, layout and colours, dates from the shared picker, copying into the
// programming sheet.
sheets::HeaderDialogSetup programmingHeaderDialogSetup(shell::Suite& suite);

// Makes dadosprog known to the registry and its four date boxes to the shared picker.
void registerProgrammingHeaderDialog(shell::Suite& suite);

} // namespace programming
