#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace platform {

// Dates typed by the user and shown to the user, by the user's locale (QLocale()), and the
// form in which data files keep them.

// The one reader of every date the user types: day, month and year in the locale's order
// (day first under the Brazilian locale), with one or two digits for day and month and one,
// two or four for the year, separated by "/", "-" or "." (the same separator both times):
// "05/03/2024", "5-3-2024", "05.03.24", "5/6/7". Years of one or two digits 0-29 are
// 2000-2029, 30-99 are 1930-1999. A date in the form data files keep (fromStoredDate()) reads too.
// Nothing for any other text, an empty one included, and for a day the calendar lacks
// ("31/02/2024").
std::optional<QDate> readDate(const QString& text);

// The locale's short form ("05/03/2024"); empty for a null date.
QString formatShortDate(const QDate& date);

// A date as data files keep it, "YYYY-MM-DD" optionally followed by " HH:MM:SS", whose time
// is dropped.
std::optional<QDate> fromStoredDate(const QString& text);

} // namespace platform
