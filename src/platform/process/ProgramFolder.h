#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace platform {

// The program's folder: where the shipped files are read and the user's documents live. The
// programs make it the user's own folder at start; by default, and in tests pointing it at a copy
// of the program folder, it is the folder given here.
QString programFolder();
void setProgramFolder(const QString& folder);

// Where the program's executables lie: the image the build lays out, or the program folder when
// no image was named (a test's copy, a program run from its image alone).
QString programImageFolder();
void setProgramImageFolder(const QString& folder);

// The user's own program folder, outside every build: "Quintara/Serventa2" under
// $XDG_DATA_HOME, or under ~/.local/share when that is not set to an absolute path.
QString userProgramFolder(const QProcessEnvironment& environment);

// A path under the program folder, written with "\" or "/" as the windows name it
// ("\sistema\atalhos.mdb").
QString programPath(const QString& relative);

} // namespace platform
