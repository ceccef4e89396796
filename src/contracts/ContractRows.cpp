/*
 * Reads rows of a data control into plain values for the contracts code: one contract's company
 * and number, every field of a row, one field across chosen rows, and the rows already stored. It
 * also builds the navigator caption. Each function reads through the control's fieldIndex and
 * valueAt and keeps no state of its own.
 */
#include "contracts/ContractRows.h"

#include "platform/database/DataControl.h"

namespace contracts {

using platform::db::DataControl;

std::pair<QString, QString> contractAt(const DataControl& control, int row)
{
    const QString number =
        control.valueAt(row, control.fieldIndex(QStringLiteral("nrcontr"))).toString();
    return {control.valueAt(row, control.fieldIndex(QStringLiteral("empresa"))).toString(),
            number.isEmpty() ? QStringLiteral("-") : number};
}

platform::db::RowValues rowValuesAt(const DataControl& control, int row)
{
    QVariantList values;
    for (int column = 0; column < control.fieldCount(); ++column)
        values.append(control.valueAt(row, column));
    return {control.fields(), values};
}

QVariantList valuesAt(const DataControl& control, const QString& field, const QList<int>& rows)
{
    const int column = control.fieldIndex(field);
    QVariantList values;
    values.reserve(rows.size());
    for (const int row : rows)
        values.append(control.valueAt(row, column));
    return values;
}

QList<int> storedRows(const DataControl& control)
{
    QList<int> rows;
    for (int row = 0; row < control.recordCount(); ++row) {
        // A row is left out only while the control is adding and that row is its current position.
        // With 5 records, adding new at position 4, the result is rows 0 to 3.
        if (!(control.isAddingNew() && row == control.position()))
            rows.append(row);
    }
    return rows;
}

QString recordCaption(int row, int count)
{
    if (count == 0)
        return QStringLiteral(" O arquivo esta vazio. ");
    // The row is zero-based, so row 2 of 10 reads " Registro : 3 / 10".
    return QStringLiteral(" Registro : %1 / %2").arg(row + 1).arg(count);
}

} // namespace contracts
