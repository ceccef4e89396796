/*
 * Decides, for each transfer direction and column, how a value is converted on its way between the
 * file and the sheet, and applies that decision. valueRule chooses a ValueRule from the column's
 * position among the paired columns, and applyRule carries it out using isEmptyValue and numberIn.
 * sheetRecordOf converts one file row at a time. FileRowMaker fixes each copied column's field and
 * rule once, then converts every sheet row with them. textTooLong measures the code and
 * description columns as the file would receive them.
 */
#include "measurement_exchange/TransferRules.h"

#include "measurement_exchange/ExchangeColumns.h"
#include "platform/locale/Numbers.h"

namespace measurement_exchange {

namespace {

// A value brought into a text field of the file: a whole number without a decimal part, so a
// sheet's item 3 stays "3".
QVariant textOf(const QVariant& value)
{
    // Whole numbers lose their decimal part: 3.0 becomes "3" through 'g' with 15 digits, while
    // 0.25 stays "0.25".
    if (isEmptyValue(value))
        return {};
    if (value.typeId() == QMetaType::QString)
        return value;
    if (platform::holdsNumber(value))
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

} // namespace

ValueRule valueRule(Transfer transfer, int column)
{
    using namespace columns;
    // Columns outside the paired range are never copied, in either direction.
    if (column < 0 || column >= paired)
        return ValueRule::NotCopied;
    // The obs column is dropped when all sheet rows are copied, and is carried as text otherwise.
    if (column == obs)
        return transfer == Transfer::AllSheetRows ? ValueRule::NotCopied : ValueRule::AsText;
    // Columns up to un pass unchanged; the ones after it are numeric.
    if (column <= un)
        return ValueRule::AsRead;
    // Going into the file, anything that is not a number becomes 0.
    if (transfer != Transfer::FileToSheet)
        return ValueRule::NonNumericToZero;
    // Into the sheet, medv and sn2 keep an empty value, while every other numeric column turns an
    // empty value into 0.
    return column == medv || column == sn2 ? ValueRule::AsRead : ValueRule::EmptyToZero;
}

bool isEmptyValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return static_cast<const QString*>(value.constData())->isEmpty();
    return !value.isValid() || value.isNull();
}

std::optional<double> numberIn(const QVariant& value)
{
    if (isEmptyValue(value))
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Double:
        return *static_cast<const double*>(value.constData());
    case QMetaType::Bool:
        // A yes is -1, so true becomes -1.0 and false becomes 0.0.
        return value.toBool() ? -1.0 : 0.0;
    case QMetaType::QString:
        return platform::readNumber(*static_cast<const QString*>(value.constData()));
    default:
        // Other numeric types such as int convert directly; anything else is read as text.
        return platform::holdsNumber(value) ? std::optional<double>(value.toDouble())
                                            : platform::readNumber(value.toString());
    }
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
        // A number held as a double is its own number, and the cells of a sheet mostly are.
        if (value.typeId() == QMetaType::Double && !value.isNull())
            return value;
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
        // A short file row is padded with invalid values, which count as empty, so EmptyToZero
        // gives 0 there.
        const QVariant value = column < fileValues.size() ? fileValues[column] : QVariant();
        record.append(applyRule(valueRule(Transfer::FileToSheet, column), value));
    }
    return record;
}

FileRowMaker::FileRowMaker(Transfer transfer)
{
    const QStringList fields = columns::fileFields();
    for (int column = 0; column < columns::paired; ++column) {
        const ValueRule rule = valueRule(transfer, column);
        if (rule == ValueRule::NotCopied)
            continue;
        // The file's text fields take text whatever the cell held.
        copied.append({column, fields[column], column <= columns::un ? ValueRule::AsText : rule});
    }
}

QStringList FileRowMaker::fields() const
{
    QStringList names;
    names.reserve(copied.size());
    for (const Column& column : copied)
        names.append(column.field);
    return names;
}

QVariantList FileRowMaker::valuesOf(const QVariantList& sheetValues) const
{
    QVariantList values;
    values.reserve(copied.size());
    // Gives the reference something to bind to for columns beyond the end of a short sheet row.
    static const QVariant none;
    for (const Column& column : copied) {
        // Read in place: a copy of each cell cost as much as its rule.
        const QVariant& value =
            column.index < sheetValues.size() ? sheetValues[column.index] : none;
        values.append(applyRule(column.rule, value));
    }
    return values;
}

platform::db::FieldValues FileRowMaker::rowOf(const QVariantList& sheetValues) const
{
    const QVariantList values = valuesOf(sheetValues);
    platform::db::FieldValues row;
    row.reserve(copied.size());
    // values is parallel to copied, index for index.
    for (int i = 0; i < copied.size(); ++i)
        row.append({copied[i].field, values[i]});
    return row;
}

platform::db::FieldValues fileRowOf(Transfer transfer, const QVariantList& sheetValues)
{
    // Works out the rules again on every call; a copy of many rows can keep one FileRowMaker.
    return FileRowMaker(transfer).rowOf(sheetValues);
}

bool textTooLong(const QVariantList& sheetValues)
{
    // Measures the text the file would receive, so a cell holding 3.0 counts as one character.
    for (const int column : {columns::cod, columns::servicos}) {
        if (column < sheetValues.size() &&
            textOf(sheetValues[column]).toString().size() > longestText)
            return true;
    }
    return false;
}

} // namespace measurement_exchange
