/*
 * Gives the one-row requirements of the two settings files.
 */
#include "files/SettingsFiles.h"

namespace files::settingsFiles {

QString colourField(int number)
{
    return QStringLiteral("Cor%1").arg(number);
}

platform::db::TableRequirement effectsRequirement()
{
    return {effectsTable, {effectsField}};
}

platform::db::TableRequirement styleRequirement()
{
    // 12 fields: the style number, Cor1 to Cor9, Cor20 and the background position.
    QStringList fields{styleField};
    for (int number = 1; number <= 9; ++number)
        fields.append(colourField(number));
    fields += {colourField(20), backgroundField};
    return {styleTable, fields};
}

} // namespace files::settingsFiles
