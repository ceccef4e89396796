#include "platform/grid/ShownValues.h"

namespace platform::grid {

namespace {

QVariant translated(const GridColumn& column, QVariant value, QString ShownValue::*from,
                    QString ShownValue::*to)
{
    if (column.shownValues.isEmpty() || value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString();
    for (const ShownValue& item : column.shownValues) {
        if (item.*from == text)
            return item.*to;
    }
    return value;
}

} // namespace

QVariant valueAsShown(const GridColumn& column, QVariant stored)
{
    return translated(column, std::move(stored), &ShownValue::stored, &ShownValue::shown);
}

QVariant valueAsStored(const GridColumn& column, QVariant shown)
{
    return translated(column, std::move(shown), &ShownValue::shown, &ShownValue::stored);
}

} // namespace platform::grid
