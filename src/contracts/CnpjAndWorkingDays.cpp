/*
 * Validates CNPJ check digits and counts weekdays between two dates. isValidCnpj keeps only the
 * digits among the first 18 characters. It then picks the doubling rule for an 8-digit root or the
 * two modulo-11 digits for a 14-digit number. The working-day count adds 5 per whole week and
 * walks only the leftover days.
 */
#include "contracts/CnpjAndWorkingDays.h"

#include "platform/locale/Dates.h"

#include <algorithm>
#include <array>
#include <span>

namespace contracts {

namespace {

constexpr std::array<int, 12> firstCheckWeights{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array<int, 13> secondCheckWeights{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};

// Callers pass text that holds only ASCII digits and an index below its size.
int digitAt(const QString& digits, qsizetype index)
{
    return digits[index].digitValue();
}

// True on an empty string too, so text with no digits is rejected here.
bool allZero(const QString& digits)
{
    return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == QLatin1Char('0'); });
}

bool rootIsValid(const QString& digits)
{
    int sum = 0;
    for (qsizetype i = 0; i < 7; ++i) {
        // Counted from 1, the odd positions are doubled; a two-digit product adds its digits.
        const int product = digitAt(digits, i) * (i % 2 == 0 ? 2 : 1);
        sum += product > 9 ? 1 + (product - 10) : product;
    }
    // Example: a sum of 23 gives 10 − 3 = 7, and a sum of 30 gives 0.
    const int checkDigit = sum % 10 == 0 ? 0 : 10 - sum % 10;
    return digitAt(digits, 7) == checkDigit;
}

// Weights cover the leading digits in order: the 12 weights check digit 12, and the 13 weights
// check digit 13, which includes the first check digit. Example: remainder 1 gives 0, and
// remainder 5 gives 6.
int modulo11CheckDigit(const QString& digits, std::span<const int> weights)
{
    int sum = 0;
    for (size_t i = 0; i < weights.size(); ++i)
        sum += digitAt(digits, qsizetype(i)) * weights[i];
    const int remainder = sum % 11;
    return remainder < 2 ? 0 : 11 - remainder;
}

bool fullNumberIsValid(const QString& digits)
{
    return digitAt(digits, 12) == modulo11CheckDigit(digits, firstCheckWeights) &&
           digitAt(digits, 13) == modulo11CheckDigit(digits, secondCheckWeights);
}

} // namespace

QString cnpjDigits(const QString& cgc)
{
    static const QString acceptedDigits = QStringLiteral("1234567890");
    QString digits;
    for (const QChar c : cgc.left(18)) {
        if (acceptedDigits.contains(c))
            digits += c;
    }
    return digits;
}

bool isValidCnpj(const QString& cgc)
{
    const QString digits = cnpjDigits(cgc);
    if (allZero(digits))
        return false;
    if (digits.size() == 8)
        return rootIsValid(digits);
    if (digits.size() == 14)
        return fullNumberIsValid(digits);
    return false;
}

qint64 workingDaysBetween(const QDate& dataInicio, const QDate& dataFinal)
{
    Q_ASSERT(dataInicio.isValid() && dataFinal.isValid());
    // Truncated towards zero, so a reversed span counts its whole weeks negatively and its
    // remaining days not at all.
    const qint64 wholeWeeks = dataInicio.daysTo(dataFinal) / 7;
    qint64 remainingDays = 0;
    // Every whole week holds exactly five weekdays whatever day it starts on. So only the days
    // after the last whole week are inspected, at most six of them. Example: Monday the 1st to
    // Wednesday the 10th is one week plus Monday and Tuesday, 7 in all.
    for (QDate day = dataInicio.addDays(7 * wholeWeeks); day < dataFinal; day = day.addDays(1)) {
        if (day.dayOfWeek() != Qt::Saturday && day.dayOfWeek() != Qt::Sunday)
            ++remainingDays;
    }
    return 5 * wholeWeeks + remainingDays;
}

std::optional<qint64> workingDaysBetween(const QString& dataInicio, const QString& dataFinal)
{
    // Unreadable text in either date gives none rather than a count.
    const std::optional<QDate> start = platform::readDate(dataInicio);
    const std::optional<QDate> end = platform::readDate(dataFinal);
    if (!start || !end)
        return std::nullopt;
    return workingDaysBetween(*start, *end);
}

} // namespace contracts
