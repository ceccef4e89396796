#pragma once

#include <QString>
#include <QVariant>

namespace platform::grid {

// How a column's display format shows a value and reads back what the user typed, by the
// user's locale.
enum class ValueKind { Text, Number, Date };

// Number for numeric formats, Date for date formats, Text for an empty or unknown format.
ValueKind formatKind(const QString& format);

// The value as a cell shows it. Numbers without a format show up to 15 significant digits;
// a value the format cannot read (text in a numeric column) shows as it is.
QString displayText(const QVariant& value, const QString& format);

// The value as the cell editor offers it: numbers without grouping, dates in the short form.
QString editText(const QVariant& value, const QString& format);

// What the user typed, as the value to store: a number or a date when the text reads as one,
// null for an empty entry in a number or date column, otherwise the text itself, so that rules
// that run before a row is written see "abc" in a numeric column.
QVariant entryValue(const QString& text, ValueKind kind);

// Yes/no values: any non-zero number, or "true", is yes.
bool isYes(const QVariant& value);

} // namespace platform::grid
