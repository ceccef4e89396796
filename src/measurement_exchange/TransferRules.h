#pragma once

#include "platform/database/Database.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

// What each transfer of the exchange window does to a value on its way, column by column, as
// plain functions over a row's values in the window's column order (ExchangeColumns.h).
namespace measurement_exchange {

enum class Transfer {
    FileToSheet,     // all rows of the file, or its current row, into the sheet
    AllSheetRows,    // all rows of the sheet into the file
    CurrentSheetRow, // the current row of the sheet into the file
};

enum class ValueRule {
    AsRead,           // unchanged
    AsText,           // as text (a note), empty staying empty
    EmptyToZero,      // an empty value becomes 0, any other goes unchanged
    NonNumericToZero, // the number it holds, 0 for anything that is not one
    NotCopied,        // the target keeps its default
};

ValueRule valueRule(Transfer transfer, int column);

// An invalid or null value and the empty text.
bool isEmptyValue(const QVariant& value);
// A number, a yes/no (yes is -1), or text read as a number in the user's format; nothing for
// empty values and other text.
std::optional<double> numberIn(const QVariant& value);
QVariant applyRule(ValueRule rule, const QVariant& value);

// The sheet record of one file row: `fileValues` holds the file's paired columns in the
// window's order; the result holds one value per paired column, in the same order.
QVariantList sheetRecordOf(const QVariantList& fileValues);
// The file rows of sheet rows (paired columns in the window's order) for a transfer from the
// sheet: their fields named as the file names them, the columns the transfer leaves out
// omitted. What each column becomes is decided once, for all the rows of a copy.
class FileRowMaker {
  public:
    explicit FileRowMaker(Transfer transfer);
    // The file's fields the rows set, in the order of valuesOf's values.
    QStringList fields() const;
    QVariantList valuesOf(const QVariantList& sheetValues) const;
    platform::db::FieldValues rowOf(const QVariantList& sheetValues) const;

  private:
    struct Column {
        int index;
        QString field;
        ValueRule rule;
    };
    QList<Column> copied;
};
// The file row of one sheet row, as FileRowMaker makes it.
platform::db::FieldValues fileRowOf(Transfer transfer, const QVariantList& sheetValues);

// The most characters a code or a description may bring into the file.
inline constexpr int longestText = 250;
// Whether the row's code or description is longer than the file takes.
bool textTooLong(const QVariantList& sheetValues);

} // namespace measurement_exchange
