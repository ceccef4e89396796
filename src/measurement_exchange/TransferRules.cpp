#include "measurement_exchange/TransferRules.h"

#include "measurement_exchange/ExchangeColumns.h"
#include "platform/locale/Numbers.h"

namespace measurement_exchange {

namespace {

// A value brought into a text field of the file: a whole number without a decimal part, so a
// sheet's item 3 stays "3".
QVariant textOf(const QVariant& value)
{
    if (isEmptyValue(value))
        return {};
    if (platform::holdsNumber(value) && value.typeId() != QMetaType::Bool)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

} // namespace

ValueRule valueRule(Transfer transfer, int column)
{
    using namespace columns;
    if (column < 0 || column >= paired)
        return ValueRule::NotCopied;
    if (column == obs)
        return transfer == Transfer::AllSheetRows ? ValueRule::NotCopied : ValueRule::AsText;
    if (column <= un)
        return ValueRule::AsRead;
    if (transfer != Transfer::FileToSheet)
        return ValueRule::NonNumericToZero;
    return column == medv || column == sn2 ? ValueRule::AsRead : ValueRule::EmptyToZero;
}

bool isEmptyValue(const QVariant& value)
{
    return !value.isValid() || value.isNull() ||
           (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

std::optional<double> numberIn(const QVariant& value)
{
    if (isEmptyValue(value))
        return std::nullopt;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? -1.0 : 0.0;
    if (platform::holdsNumber(value))
        return value.toDouble();
    return platform::readNumber(value.toString());
}

QVariant applyRule(ValueRule rule, const QVariant& value)
{
    switch (rule) {
    case ValueRule::AsRead:
        return value;
    case ValueRule::AsText:
        return textOf(value);
    case ValueRule::EmptyToZero:
        return isEmptyValue(value) ? QVariant(0.0) : value;
    case ValueRule::NonNumericToZero:
        return numberIn(value).value_or(0.0);
    case ValueRule::NotCopied:
        break;
    }
    return {};
}

QVariantList sheetRecordOf(const QVariantList& fileValues)
{
    QVariantList record;
    for (int column = 0; column < columns::paired; ++column) {
        const QVariant value = column < fileValues.size() ? fileValues[column] : QVariant();
        record.append(applyRule(valueRule(Transfer::FileToSheet, column), value));
    }
    return record;
}

platform::db::FieldValues fileRowOf(Transfer transfer, const QVariantList& sheetValues)
{
    const QStringList fields = columns::fileFields();
    platform::db::FieldValues row;
    row.reserve(columns::paired);
    for (int column = 0; column < columns::paired; ++column) {
        const ValueRule rule = valueRule(transfer, column);
        if (rule == ValueRule::NotCopied)
            continue;
        const QVariant value = column < sheetValues.size() ? sheetValues[column] : QVariant();
        // The file's text fields take text whatever the cell held.
        row.append(
            {fields[column], column <= columns::un ? textOf(value) : applyRule(rule, value)});
    }
    return row;
}

bool textTooLong(const QVariantList& sheetValues)
{
    for (const int column : {columns::cod, columns::servicos}) {
        if (column < sheetValues.size() &&
            textOf(sheetValues[column]).toString().size() > longestText)
            return true;
    }
    return false;
}

} // namespace measurement_exchange
