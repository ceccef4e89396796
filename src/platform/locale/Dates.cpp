/*
 * Turns text typed by the user into dates and dates into text by the user's locale. readDate first
 * tries the stored form through fromStoredDate, so "2024-03-05" reads the same under every locale;
 * otherwise it matches three numbers split by one repeated separator and gives them to day, month
 * and year in the order fieldOrder takes from the locale's short date format. Both readers end in
 * validDate, which turns a day the calendar lacks into nothing.
 */
#include "platform/locale/Dates.h"

#include <QLocale>
#include <QRegularExpression>

namespace platform {

namespace {

// The order of day, month and year in the locale's short date form, as 'd', 'M' and 'y'.
QString fieldOrder(const QLocale& locale)
{
    QString order;
    for (const QChar c : locale.dateFormat(QLocale::ShortFormat)) {
        if ((c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) &&
            !order.contains(c))
            order += c;
    }
    // A short format lacking any of the three letters falls back to day, month, year.
    return order.size() == 3 ? order : QStringLiteral("dMy");
}

// Years of one or two digits fall in 1930-2029, as the desktop's default two-digit-year window.
int fullYear(const QString& yearText)
{
    const int year = yearText.toInt();
    if (yearText.size() > 2)
        return year;
    // "24" gives 2024, "45" gives 1945, "2024" stays as it is.
    return year < 30 ? 2000 + year : 1900 + year;
}

std::optional<QDate> validDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

std::optional<QDate> readDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (const std::optional<QDate> stored = fromStoredDate(trimmed))
        return stored;
    // Three numbers with one separator between them, the same both times.
    static const QRegularExpression typed(
        QStringLiteral("^(\\d{1,4})([/.-])(\\d{1,4})\\2(\\d{1,4})$"));
    const QRegularExpressionMatch match = typed.match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    const QString order = fieldOrder(QLocale());
    int day = 0;
    int month = 0;
    int year = 0;
    for (qsizetype i = 0; i < order.size(); ++i) {
        // Group 2 is the separator, so the second and third numbers are groups 3 and 4.
        const QString captured = match.captured(i == 0 ? 1 : int(i) + 2);
        if (order[i] == QLatin1Char('y')) {
            // A three-digit year such as "5/3/202" is refused.
            if (captured.size() == 3)
                return std::nullopt;
            year = fullYear(captured);
        } else if (captured.size() > 2) {
            return std::nullopt;
        } else if (order[i] == QLatin1Char('d')) {
            day = captured.toInt();
        } else {
            month = captured.toInt();
        }
    }
    // All three fields are set here, since the order always holds exactly three letters.
    return validDate(year, month, day);
}

QString formatShortDate(const QDate& date)
{
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
}

std::optional<QDate> fromStoredDate(const QString& text)
{
    static const QRegularExpression stored(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})( \\d{2}:\\d{2}:\\d{2})?$"));
    const QRegularExpressionMatch match = stored.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return validDate(match.captured(1).toInt(), match.captured(2).toInt(),
                     match.captured(3).toInt());
}

} // namespace platform
