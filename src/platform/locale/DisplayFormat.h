#pragma once

#include "platform/locale/Numbers.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace platform {

// The kinds of value a column's display format shows, by the user's locale.
enum class ValueKind { Text, Number, Date };

// A column's display format, read once: how it shows a value and which kind of value it reads
// what the user typed as. A format takes the locale in force when it is read (the currency symbol
// of "Currency", the pattern of "Short Date", the decimal point and the separators); the grid
// reads its columns' formats again whenever its columns are set.
class DisplayFormat {
  public:
    // "General Number", "Currency", "Fixed", "Standard", "Percent", "Short Date" and the other
    // named formats, or a pattern such as "#,##0.00", "0.00%" or "dd/mm/yyyy"; empty or
    // unknown shows values as they are.
    explicit DisplayFormat(const QString& format = {});

    // Number for numeric formats, Date for date formats, Text for an empty or unknown format.
    ValueKind kind() const { return valueKind; }

    // The value as a cell shows it. Numbers without a format show up to 15 significant digits;
    // a value the format cannot read (text in a numeric column) shows as it is.
    QString display(const QVariant& value) const;

    // The value as the cell editor offers it: numbers without grouping, dates in the short form.
    QString edit(const QVariant& value) const;

  private:
    ValueKind valueKind = ValueKind::Text;
    std::optional<NumberPattern> numberPattern; // none: the general form
    QString datePattern;                        // Qt's pattern
    NumberSigns signs;                          // of the general form
};

// What the user typed, as the value to store: a number or a date when the text reads as one,
// null for an empty entry in a number or date column, otherwise the text itself, so that rules
// that run before a row is written see "abc" in a numeric column.
QVariant entryValue(const QString& text, ValueKind kind);

// Yes/no values: any non-zero number, or "true", is yes.
bool isYes(const QVariant& value);

} // namespace platform
