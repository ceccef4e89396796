#include "contracts/ContractIndex.h"

#include "platform/database/DataControl.h"

namespace contracts {

namespace {

// Each letter folded on its own, as the file's text matching folds it.
QString keyOf(const QString& company, const QString& number)
{
    return company.toCaseFolded() + QChar(0) + number.toCaseFolded();
}

} // namespace

ContractIndex::ContractIndex(const platform::db::DataControl& control)
{
    const int companyColumn = control.fieldIndex(QStringLiteral("empresa"));
    const int numberColumn = control.fieldIndex(QStringLiteral("nrcontr"));
    if (companyColumn < 0 || numberColumn < 0)
        return;
    for (int row = 0; row < control.recordCount(); ++row) {
        if (control.isAddingNew() && row == control.position())
            continue;
        const QVariant company = control.valueAt(row, companyColumn);
        const QVariant number = control.valueAt(row, numberColumn);
        if (!company.isNull() && !number.isNull())
            rows[keyOf(company.toString(), number.toString())].append(row);
    }
}

QList<int> ContractIndex::rowsOf(const QString& company, const QString& number) const
{
    return rows.value(keyOf(company, number));
}

} // namespace contracts
