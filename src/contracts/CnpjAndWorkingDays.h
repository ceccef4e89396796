#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace contracts {

// The digits that the CNPJ check looks at: those among the first 18 characters of the text,
// in their order; everything past the 18th character is ignored, so a CNPJ with text in front
// of its usual 18-character layout loses its last digits.
QString cnpjDigits(const QString& cgc);

// Whether the check digits of a CNPJ are right: 14 digits are checked as the full number
// (modulo 11), 8 as its root (the doubling rule); any other count of digits, or digits that
// are all zero, are not a valid CNPJ. Never fails.
bool isValidCnpj(const QString& cgc);

// The days that are neither Saturday nor Sunday (holidays are not considered) from dataInicio
// included to dataFinal excluded. For a dataFinal before dataInicio the count is -5 for every
// whole week of the difference and nothing for the rest. Both dates must be valid.
qint64 workingDaysBetween(const QDate& dataInicio, const QDate& dataFinal);

// The same on dates typed by the user; none when either text does not read as a date.
std::optional<qint64> workingDaysBetween(const QString& dataInicio, const QString& dataFinal);

} // namespace contracts
