#pragma once

#include "files/ActivityFile.h"
#include "platform/database/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

// The programming file: the service programming of one work over one or two weeks. Table med
// holds the activities, each as a planned row ("P") and a realized row ("R") with one text per
// day, grouped under title rows; table Dados the one header row with the sheet's saved options;
// table exibb the one row saying which sheet columns are shown.
namespace files::programmingFile {

// What a file of this kind is, as a refusal of a file that is not one says it.
inline const QString kindName = QStringLiteral("um arquivo de programação de serviços");

// Under the program folder.
inline const QString templateFile = QStringLiteral("\\sistema\\programacao.kvt");
inline const QString folder = QStringLiteral("\\Programações\\");
inline const QString fileStem = QStringLiteral("programacao");

using activityFile::headerTable;
using activityFile::itemTable;
using activityFile::visibilityTable;

// The sheet's columns, one per field of med, in grid order.
inline constexpr int columnCount = 24;
enum Column {
    index,
    item,
    services,
    unit,
    serviceTotal,
    daySum,
    kind,
    monday,
    sunday = monday + 6,
    monday2,
    sunday2 = monday2 + 6,
    conclusion,
    flag,
    notes
};
inline constexpr int firstDay = monday;
inline constexpr int lastDay = sunday2;

// The fields of med in column order.
const QStringList& itemFields();
inline QString field(Column column)
{
    return itemFields().at(column);
}
// The fields of exibb, one per column 1 to 23, in column order.
const QStringList& visibilityFields();

// Fields of the header row that the sheet binds.
namespace header {
using namespace activityFile::header;
inline const QString saturdays = QStringLiteral("sabadobol");
inline const QString sundays = QStringLiteral("domingobol");
} // namespace header

// The three tables with every field the sheet reads or writes: a file that lacks one is not
// opened.
QList<platform::db::TableRequirement> requirements();

// Row kinds the sheet writes, and the markers of title rows.
inline const QString planned = QStringLiteral("P");
inline const QString realized = QStringLiteral("R");
inline const QString titleMarker = QStringLiteral("_");

} // namespace files::programmingFile
