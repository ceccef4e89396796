#pragma once

#include "platform/database/RowValues.h"

#include <QList>
#include <QString>
#include <QStringList>

// An activity of the programming and control sheets is a planned row ("P") and a realized row
// ("R") with the same item number. The two hold the activity's item, service and unit as one
// value, which the grid shows as one merged cell: what is typed into either row is written to
// both at once.
namespace sheets {

// The fields the two rows of an activity hold as one value.
inline const QStringList activityPairFields{QStringLiteral("Item"), QStringLiteral("Serviços"),
                                            QStringLiteral("Um")};

// A row of the sheet as the file holds it: its kind, and its activityPairFields in that order.
struct StoredActivityRow {
    qint64 rowid;
    QString kind;
    platform::db::FieldValues shared;
};

// The items whose rows keepActivityPair() needs to write `row`: its item as stored and as
// written, or none when the write changes no field the row shares with another (a title row, a
// new row, an edit of its own fields).
QStringList pairItemsOf(const platform::db::RowValues& row);

// A stored planned or realized row written with a new item, service or unit: the other row of
// its activity, when it has exactly one, takes each of those fields the two held alike, in the
// same write. An item that the planned or realized rows of another activity hold refuses the
// write; a title row may share it. `itemRows` are the rows of the pairItemsOf() items.
void keepActivityPair(platform::db::RowValues& row, const QList<StoredActivityRow>& itemRows);

// The rows of the table whose item is one of `items`, as the file holds them; none, with the
// engine's words in `why`, when they cannot be read.
QList<StoredActivityRow> rowsOfItems(platform::db::Database& file, const QString& table,
                                     const QStringList& items, QString* why);
// keepActivityPair() with the rows it needs read from the table, only when it needs any; a
// failed read refuses the write.
void keepActivityPair(platform::db::RowValues& row, platform::db::Database& file,
                      const QString& table);

QString itemTakenMessage(const QString& item);

} // namespace sheets
