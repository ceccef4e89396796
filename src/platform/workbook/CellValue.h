#pragma once

#include "platform/workbook/CellAddress.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace platform::workbook {

// The most characters a cell holds in the workbook format.
inline constexpr int maxCellText = 32767;

// What a value becomes in a cell: an invalid or null QVariant and empty text leave the cell
// empty, bool is true/false, the number types a number, QDate and QDateTime a day number in a
// date format, and every other value its text (so a text that starts with "=" is text, never a
// formula).
enum class CellKind { Empty, Text, Number, Boolean, Date };
CellKind cellKind(const QVariant& value);

// The first date a cell holds as a date: day numbers before it count a day that never was.
inline const QDate firstCellDate{1900, 3, 1};
// Whether a cell holds the date as a date: from firstCellDate to the last day of 9999.
bool holdsAsDate(const QDate& date);

// Why the value can't go into the cell (text too long, a number or date the format can't hold), in
// the words the user sees; empty when it can.
QString cellValueProblem(CellAddress address, const QVariant& value);
// Whether the value can go into a cell (cellValueProblem() finds nothing).
bool cellTakes(const QVariant& value);

// A cell that is not empty and yet holds no value a reader can take: an error the spreadsheet
// computed ("#DIV/0!"), or a formula whose result the program that saved the workbook did not
// keep. Such a cell reads as empty; the table it was read into keeps what it was.
struct CellFault {
    enum class Kind { Error, UnsavedFormula };
    Kind kind = Kind::Error;
    QString error; // the error's text, as the spreadsheet shows it
};
// The fault in the user's words, naming the cell and the field of its column.
QString cellFaultMessage(CellAddress address, const QString& field, const CellFault& fault);

} // namespace platform::workbook
