#include "platform/locale/Dates.h"

#include <QLocale>
#include <QRegularExpression>

namespace platform {

namespace {

// The locale's short date form as an expression with one capture per field, in the form's
// order: day and month of one or two digits, the year of two or four.
struct ShortForm {
    QRegularExpression expression;
    QString fieldOrder; // 'd', 'M' and 'y' in the order of the captures
};

ShortForm shortForm(const QLocale& locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    ShortForm form;
    QString pattern = QStringLiteral("^");
    for (qsizetype i = 0; i < format.size();) {
        const QChar field = format[i];
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == field)
            ++run;
        if (field == QLatin1Char('d') || field == QLatin1Char('M')) {
            pattern += QStringLiteral("(\\d{1,2})");
            form.fieldOrder += field;
        } else if (field == QLatin1Char('y')) {
            pattern += QStringLiteral("(\\d{2}|\\d{4})");
            form.fieldOrder += field;
        } else {
            pattern += QRegularExpression::escape(format.mid(i, run));
        }
        i += run;
    }
    form.expression.setPattern(pattern + QStringLiteral("$"));
    return form;
}

// Two-digit years fall in 1930-2029, as the desktop's default two-digit-year window.
int fullYear(const QString& yearText)
{
    const int year = yearText.toInt();
    if (yearText.size() != 2)
        return year;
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
    const ShortForm form = shortForm(QLocale());
    const QRegularExpressionMatch match = form.expression.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    int day = 0;
    int month = 0;
    int year = 0;
    for (qsizetype i = 0; i < form.fieldOrder.size(); ++i) {
        const QString captured = match.captured(int(i) + 1);
        switch (form.fieldOrder[i].toLatin1()) {
        case 'd':
            day = captured.toInt();
            break;
        case 'M':
            month = captured.toInt();
            break;
        default:
            year = fullYear(captured);
        }
    }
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
