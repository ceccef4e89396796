#include "contracts/ContractListTotals.h"

#include "contracts/ContractRows.h"
#include "platform/database/DataControl.h"

namespace contracts {

using platform::db::DataControl;

namespace {

// A number is never an empty cell: only other values are turned into text to tell.
bool isEmptyCell(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Int:
        return false;
    default:
        return value.toString().trimmed().isEmpty();
    }
}

} // namespace

// Each line to the cent, as the lists show it, so the total is the sum of the lines shown; money
// kept as ten-thousandths is taken as it is, without a QVariant.
ColumnTotal columnTotal(const DataControl& rows, const QString& field, const QList<int>& positions)
{
    const int column = rows.fieldIndex(field);
    platform::db::MoneySum sum;
    ColumnTotal total;
    for (const int row : positions) {
        if (const std::optional<qint64> amount = rows.tenThousandthsAt(row, column)) {
            sum.addTenThousandths(platform::db::toTheCent(*amount));
            continue;
        }
        const QVariant value = rows.valueAt(row, column);
        if (!isEmptyCell(value) && !sum.addToTheCent(value))
            total.allValid = false;
    }
    total.value = sum.value();
    return total;
}

ColumnTotal ListTotals::of(const DataControl& list, const QString& field)
{
    const auto key = std::pair{&list, field};
    if (const auto known = totals.find(key); known != totals.end())
        return known->second;
    follow(list);
    return totals[key] = columnTotal(list, field, storedRows(list));
}

void ListTotals::follow(const DataControl& list)
{
    if (!followed.insert(&list).second)
        return;
    const DataControl* control = &list;
    const auto changed = [this, control] { forget(control); };
    connect(control, &DataControl::rowsReset, this, changed);
    connect(control, &DataControl::rowChanged, this, changed);
    connect(control, &DataControl::rowInserted, this, changed);
    connect(control, &DataControl::rowRemoved, this, changed);
    connect(control, &QObject::destroyed, this, [this, control] {
        forget(control);
        followed.erase(control);
    });
}

void ListTotals::forget(const DataControl* list)
{
    std::erase_if(totals, [list](const auto& total) { return total.first.first == list; });
}

} // namespace contracts
