#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>
#include <set>

// Dates in a workbook: a cell holds a day number, and its style's number format says whether
// that number is a date. Internal to the workbook layer.
namespace platform::workbook::dates {

// Day numbers count from 30 December 1899, as spreadsheets do for every date from March 1900.
double serialOf(const QVariant& dateValue);
// A whole day number is a QDate; one with a time of day a QDateTime.
QVariant valueOfSerial(double serial);

// Whether a number format shows a date or a time: a built-in one by its number, a custom
// one by the day, year or hour codes outside its quoted text.
bool isDateFormat(int numberFormatId, const QString& formatCode);

// The styles part's cell formats (<cellXfs>) that show a date, by index.
struct DateStyles {
    std::set<int> indexes;
    std::optional<int> shortDate; // the first of the short date, the one dates are written in
    int cellFormatCount = 0;
};
std::optional<DateStyles> readDateStyles(const QByteArray& stylesXml);

// The styles part with one more cell format, of the short date (built-in format 14), at the
// end of <cellXfs>; its index is the old count. Nothing when the part has no <cellXfs>.
std::optional<QByteArray> withShortDateStyle(const QByteArray& stylesXml);

} // namespace platform::workbook::dates
