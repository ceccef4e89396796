/*
 * Holds one row's values by field name, matched through nameIndex(), with the stored values and
 * rowid when the row is already held; setValue() records which columns changed.
 */
#include "platform/database/RowValues.h"

#include <utility>

namespace platform::db {

RowValues::RowValues(QStringList fields, QVariantList values)
    : names(std::move(fields)), cells(std::move(values))
{
    // Pads missing values with nulls so each field's index from nameIndex() is a valid cell;
    // surplus values are kept.
    while (cells.size() < names.size())
        cells.append(QVariant());
}

RowValues::RowValues(QStringList fields, QVariantList values, qint64 rowid,
                     QVariantList storedValues)
    : RowValues(std::move(fields), std::move(values))
{
    storedRowid = rowid;
    stored = std::move(storedValues);
}

bool RowValues::has(const QString& field) const
{
    return nameIndex(names, field) >= 0;
}

QVariant RowValues::value(const QString& field) const
{
    const int column = nameIndex(names, field);
    return column >= 0 ? cells[column] : QVariant();
}

QVariant RowValues::storedValue(const QString& field) const
{
    const int column = nameIndex(names, field);
    // The stored list may be shorter than the fields, or empty for a new row.
    return column >= 0 && column < stored.size() ? stored[column] : QVariant();
}

void RowValues::setValue(const QString& field, const QVariant& value)
{
    const int column = nameIndex(names, field);
    if (column < 0)
        return;
    // A number replacing the same number's text is a change: the file keeps what it is given.
    if (cells[column] == value && cells[column].isNull() == value.isNull() &&
        cells[column].metaType() == value.metaType())
        return;
    cells[column] = value;
    // Each column is listed once, in first-change order, and stays listed even if later set back.
    if (!changed.contains(column))
        changed.append(column);
}

} // namespace platform::db
