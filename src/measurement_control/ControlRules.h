#pragma once

#include "sheets/ActivityRows.h"

#include <QMap>
#include <QString>

// The control sheet's own values for the pieces it shares with the programming sheet, its tips
// and the name its new files take from the control's title.
namespace measurement_control {

inline const QString messageTitle = QStringLiteral("  Controle de Medições");
inline const QString initialTitle = QStringLiteral("Controle de medição");
// The header row dialog of the control sheet, closed before the sheet changes file.
inline const QString headerDialogKind = QStringLiteral("dadosmed");

sheets::ActivityRowParameters rowParameters();

// The record source after an activity pair and after "Ordenar": every row by item, then kind.
QString byItemAndKind();

// The texts the tips box shows by the counter's value after a click of "Dicas"; at the last the
// counter starts again at 0, so the click after it shows the opening text.
const QMap<int, QString>& tips();
inline constexpr int tipsReset = 18;

// The control's title as one component of a file name: path separators, ":", "*", "?", '"',
// "<", ">", "|" and control characters become "_", leading dots and blanks go, at most 100
// characters are kept, and a title with nothing left names the file "Controle de medição".
QString fileStemOf(const QString& title);

} // namespace measurement_control
