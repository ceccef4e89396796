#pragma once

#include <QString>
#include <QStringList>

namespace shell {

// The calculators tried, in this order, when the user asks for one.
QStringList defaultCalculatorPaths();

// Starts the first calculator of `paths` that exists; nothing at all when none does.
void LaunchCalculator(const QStringList& paths);
// The site diary program's folder under the suite's.
inline const QString siteDiaryFolder = QStringLiteral("Diário de obra");

// Starts the site diary program from its folder under the suite's image, without waiting for it.
void StartSiteDiary();
// The sibling edition-one program, beside the suite's image: the one file that the main
// window's load looks for and StartSiblingProgram starts.
QString siblingProgramPath();
// Starts it when it is an executable file; true when it started.
bool StartSiblingProgram();

} // namespace shell
