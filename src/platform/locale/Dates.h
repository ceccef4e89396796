#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace platform {

// Dates typed by the user and shown to the user, by the user's locale (QLocale()), and the
// form in which data files keep them.

// A date in the locale's short form, with one or two digits for day and month and two or
// four for the year ("05/03/2024", "5/3/24" under the Brazilian locale). Two-digit years
// 00-29 are 2000-2029, 30-99 are 1930-1999.
std::optional<QDate> readDate(const QString& text);

// The locale's short form ("05/03/2024"); empty for a null date.
QString formatShortDate(const QDate& date);

// A date as data files keep it, "YYYY-MM-DD" optionally followed by " HH:MM:SS", whose time
// is dropped.
std::optional<QDate> fromStoredDate(const QString& text);

} // namespace platform
