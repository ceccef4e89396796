#pragma once

#include <QString>

namespace platform {

// The folder of the running executable, where the shipped files lie; tests point it
// at a copy of the program folder.
QString programFolder();
void setProgramFolder(const QString& folder);

// A path under the program folder, written with "\" or "/" as the windows name it
// ("\sistema\atalhos.mdb").
QString programPath(const QString& relative);

} // namespace platform
