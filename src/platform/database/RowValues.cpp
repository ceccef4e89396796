#include "platform/database/RowValues.h"

#include "platform/database/Database.h"

#include <utility>

namespace platform::db {

RowValues::RowValues(QStringList fields, QVariantList values)
    : names(std::move(fields)), cells(std::move(values))
{
    while (cells.size() < names.size())
        cells.append(QVariant());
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
    if (!changed.contains(column))
        changed.append(column);
}

} // namespace platform::db
