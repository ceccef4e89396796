#pragma once

#include "files/ActivityFile.h"
#include "platform/database/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

// The measurement control file: the planned ("P") and realized ("R") rows of a contract's
// activities, each with a unit price and, for each of up to 18 periods, a quantity and a value,
// grouped under title rows (table med); the one header row with the control's title, its period
// count and unit and the sheet's saved options (table Dados); a column row the sheet binds but
// never applies (table exibb).
namespace files::controlFile {

// What a file of this kind is, as a refusal of a file that is not one says it.
inline const QString kindName = QStringLiteral("um arquivo de controle de medições");

// Under the program folder.
inline const QString templateFile = QStringLiteral("\\sistema\\medic.kvt");
inline const QString folder = QStringLiteral("\\ControleMedições\\");

using activityFile::headerTable;
using activityFile::itemTable;
using activityFile::visibilityTable;

// The sheet's columns, one per field of med, in grid order; period k (1 to 18) has its quantity
// in column 2k + 6 and its value in column 2k + 7.
inline constexpr int periodCount = 18;
inline constexpr int columnCount = 46;
enum Column {
    index,
    item,
    services,
    unit,
    unitPrice,
    quantityTotal,
    valueTotal,
    kind,
    firstPeriod,
    flag = firstPeriod + 2 * periodCount,
    notes
};
inline constexpr int quantityColumn(int period)
{
    return 2 * period + 6;
}
inline constexpr int valueColumn(int period)
{
    return 2 * period + 7;
}

// The fields of med in column order.
const QStringList& itemFields();
inline QString field(int column)
{
    return itemFields().at(column);
}

// Fields of the header row that the sheet binds.
namespace header {
using namespace activityFile::header;
inline const QString highlight = QStringLiteral("domingobol"); // the formula columns in grey
inline const QString title = QStringLiteral("tipocrono");
inline const QString periods = QStringLiteral("periodocrono");
inline const QString periodUnit = QStringLiteral("duracrono");
} // namespace header

// The tables with every field the sheet reads or writes: a file that lacks one is not opened.
// exibb only has to be there.
QList<platform::db::TableRequirement> requirements();

} // namespace files::controlFile
