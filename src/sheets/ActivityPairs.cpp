/*
 * Keeps the planned and realized rows of an activity holding the same item, service and unit.
 * pairItemsOf decides from the row's stored and written values whether a write touches the pair at
 * all. rowsOfItems reads the rows of those items from the file. The first keepActivityPair then
 * refuses a taken item, or adds the partner row's matching fields to the same write. The overload
 * taking a Database chains these steps and reads only when needed.
 */
#include "sheets/ActivityPairs.h"

#include <algorithm>
#include <optional>

namespace sheets {

namespace {

using platform::db::RowValues;

const QString pairItemField = activityPairFields.at(0);
const QString rowKindField = QStringLiteral("Un");

// Empty and missing values alike: the grid shows both as an empty cell.
QString sharedText(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

// Only exact "P" and "R" pair up; any other kind, such as a title or a lowercase letter, gives
// none.
std::optional<QString> otherKindOfPair(const QString& kind)
{
    if (kind == QLatin1String("P"))
        return QStringLiteral("R");
    if (kind == QLatin1String("R"))
        return QStringLiteral("P");
    return std::nullopt;
}

bool changesSharedField(const RowValues& row)
{
    return std::any_of(
        activityPairFields.cbegin(), activityPairFields.cend(), [&row](const QString& field) {
            return sharedText(row.value(field)) != sharedText(row.storedValue(field));
        });
}

} // namespace

QStringList pairItemsOf(const RowValues& row)
{
    // A new row (rowid 0), a stored kind other than P or R, or a write that changes none of the
    // three fields gives no items.
    if (row.rowid() == 0 || !otherKindOfPair(sharedText(row.storedValue(rowKindField))) ||
        !changesSharedField(row))
        return {};
    // For example, moving item "3" to "5" gives {"3", "5"}, while an edit of the service alone
    // gives {"3"}.
    QStringList items{sharedText(row.storedValue(pairItemField))};
    const QString item = sharedText(row.value(pairItemField));
    if (item != items.first())
        items.append(item);
    return items;
}

void keepActivityPair(RowValues& row, const QList<StoredActivityRow>& itemRows)
{
    if (pairItemsOf(row).isEmpty())
        return;
    const QString storedItem = sharedText(row.storedValue(pairItemField));
    const QString item = sharedText(row.value(pairItemField));
    // The dereference cannot be empty here, because pairItemsOf returned items only for a stored
    // kind of P or R.
    const QString otherKind = *otherKindOfPair(sharedText(row.storedValue(rowKindField)));
    const auto itemOf = [](const StoredActivityRow& other) {
        return sharedText(other.shared.at(0).second);
    };

    QList<const StoredActivityRow*> partners;
    for (const StoredActivityRow& other : itemRows)
        if (other.rowid != row.rowid() && other.kind == otherKind && itemOf(other) == storedItem)
            partners.append(&other);
    // With zero partners, or with two or more of the other kind on the same item, nothing is
    // copied, but the taken-item check below still runs.
    const StoredActivityRow* partner = partners.size() == 1 ? partners.first() : nullptr;

    if (item != storedItem) {
        // Only P or R rows other than this row and its partner count as owners. For example,
        // moving a P row to item 5 while 5 has its own P or R row is refused, but a title row with
        // item 5 is not.
        const bool taken =
            std::any_of(itemRows.cbegin(), itemRows.cend(), [&](const StoredActivityRow& other) {
                return other.rowid != row.rowid() &&
                       other.rowid != (partner ? partner->rowid : 0) &&
                       otherKindOfPair(other.kind) && itemOf(other) == item;
            });
        if (taken) {
            row.refuse(itemTakenMessage(item), pairItemField);
            return;
        }
    }
    if (!partner)
        return;
    platform::db::FieldValues values;
    platform::db::FieldValues asRead;
    for (qsizetype at = 0; at < activityPairFields.size(); ++at) {
        const QString& field = activityPairFields.at(at);
        const QString stored = sharedText(row.storedValue(field));
        const QVariant& held = partner->shared.at(at).second;
        // A field is copied only when this write changes it and the partner held the same stored
        // value. A partner whose service already differed keeps its own.
        if (sharedText(row.value(field)) == stored || sharedText(held) != stored)
            continue;
        values.append({field, row.value(field)});
        asRead.append({field, held});
    }
    if (!values.isEmpty())
        row.writeWith({partner->rowid, values, asRead});
}

QList<StoredActivityRow> rowsOfItems(platform::db::Database& file, const QString& table,
                                     const QStringList& items, QString* why)
{
    using platform::db::quoted;
    QStringList read;
    // The fields read are "Item", "Serviços", "Um" and then "Un", so the kind lands at index 3 of
    // each row's values.
    for (const QString& field : activityPairFields + QStringList{rowKindField})
        read.append(quoted(field));
    // One "?" per item; for example, two items give "IN (?,?)", with the items bound in order.
    const QStringList marks(items.size(), QStringLiteral("?"));
    const std::vector<platform::db::Row> found = file.select(
        QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3 IN (%4)")
            .arg(read.join(u','), quoted(table), quoted(pairItemField), marks.join(u',')),
        QVariantList(items.cbegin(), items.cend()), true);
    *why = file.lastError();
    QList<StoredActivityRow> rows;
    for (const platform::db::Row& stored : found) {
        StoredActivityRow row{stored.rowid, sharedText(stored.values.value(3)), {}};
        for (qsizetype at = 0; at < activityPairFields.size(); ++at)
            row.shared.append({activityPairFields.at(at), stored.values.value(at)});
        rows.append(row);
    }
    return rows;
}

void keepActivityPair(RowValues& row, platform::db::Database& file, const QString& table)
{
    const QStringList items = pairItemsOf(row);
    if (items.isEmpty())
        return;
    QString why;
    const QList<StoredActivityRow> itemRows = rowsOfItems(file, table, items, &why);
    // A read error refuses the write with the engine's text, and no pair check runs.
    if (!why.isEmpty())
        row.refuse(why);
    else
        keepActivityPair(row, itemRows);
}

QString itemTakenMessage(const QString& item)
{
    return QStringLiteral("O Item %1 já pertence a outra atividade.").arg(item);
}

} // namespace sheets
