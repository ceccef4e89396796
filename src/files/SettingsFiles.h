#pragma once

#include "platform/database/Database.h"

#include <QString>

// The two settings files of the main window, each read and written on its one row.
namespace files::settingsFiles {

// The first: the effects switch. Under the program folder.
inline const QString effectsFile = QStringLiteral("\\sistema\\prodinfo1.mdb");
inline const QString effectsTable = QStringLiteral("configura");
inline const QString effectsField = QStringLiteral("efeitos");

// The second: the colour style, the custom colours Cor1 to Cor9 and Cor20, and the
// background picture's position.
inline const QString styleFile = QStringLiteral("\\sistema\\atalhos.mdb");
inline const QString styleTable = QStringLiteral("ConfigDiversas");
inline const QString styleField = QStringLiteral("Num_estilo");
inline const QString backgroundField = QStringLiteral("PanoFundo");
QString colourField(int number); // "Cor" and the number

platform::db::TableRequirement effectsRequirement();
platform::db::TableRequirement styleRequirement();

} // namespace files::settingsFiles
