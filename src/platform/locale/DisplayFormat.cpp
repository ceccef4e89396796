/*
 * Reads a column's format text once into a DisplayFormat and uses it to show and edit values. The
 * constructor picks the kind: a named numeric format or any '0' or '#' makes it a number,
 * otherwise a 'd', 'y' or 'h' makes it a date with a Qt pattern, and anything else stays text.
 * display and edit find numbers through holdsNumber and dates through dateTimeOf. entryValue goes
 * the other way, turning typed text into a number, a date or the text itself.
 */
#include "platform/locale/DisplayFormat.h"

#include "platform/locale/Dates.h"
#include "platform/locale/Numbers.h"

#include <QDateTime>
#include <QLocale>

#include <optional>

namespace platform {

namespace {

// The number pattern behind a named numeric format; empty for the general form.
std::optional<QString> namedNumberPattern(const QString& format)
{
    const QString name = format.trimmed().toLower();
    // An empty pattern still makes a numeric column, shown in the general form.
    if (name.isEmpty() || name == QLatin1String("general number"))
        return QString();
    if (name == QLatin1String("currency"))
        return QLocale().currencySymbol() + QStringLiteral(" #,##0.00");
    if (name == QLatin1String("fixed"))
        return QStringLiteral("0.00");
    if (name == QLatin1String("standard"))
        return QStringLiteral("#,##0.00");
    if (name == QLatin1String("percent"))
        return QStringLiteral("0.00%");
    // Not a name: the constructor then looks at the characters of the format.
    return std::nullopt;
}

// The Qt date pattern of a named or written date format: "m" is the month unless it follows
// an hour, where it is the minute, as in the formats the windows were written with; "n" is the
// minute too.
QString qtDatePattern(const QString& format)
{
    const QString name = format.trimmed().toLower();
    if (name == QLatin1String("short date"))
        return QLocale().dateFormat(QLocale::ShortFormat);
    if (name == QLatin1String("long date"))
        return QLocale().dateFormat(QLocale::LongFormat);
    if (name == QLatin1String("short time"))
        return QStringLiteral("HH:mm");
    if (name == QLatin1String("long time"))
        return QStringLiteral("HH:mm:ss");
    if (name == QLatin1String("general date"))
        return QLocale().dateTimeFormat(QLocale::ShortFormat);
    // "dd/mm/yyyy hh:nn" gives "dd/MM/yyyy HH:mm", and "hh:mm:ss" gives "HH:mm:ss"; any other
    // character is copied as it stands.
    QString pattern;
    bool afterHour = false;
    for (const QChar c : format) {
        // Lowering makes the format letters case-blind; a character outside Latin-1 gives 0 and is
        // copied.
        const char field = c.toLower().toLatin1();
        switch (field) {
        case 'm':
            pattern += afterHour ? QLatin1Char('m') : QLatin1Char('M');
            break;
        case 'n':
            pattern += QLatin1Char('m');
            break;
        case 'h':
            pattern += QLatin1Char('H');
            afterHour = true;
            break;
        case 'd':
        case 'y':
            pattern += QLatin1Char(field);
            afterHour = false;
            break;
        case 's':
            pattern += QLatin1Char('s');
            break;
        default:
            pattern += c;
        }
    }
    return pattern;
}

bool looksLikeDatePattern(const QString& format)
{
    // An 'm' alone does not count, since it cannot be told from a number's text.
    for (const QChar c : format.toLower()) {
        if (c == QLatin1Char('d') || c == QLatin1Char('y') || c == QLatin1Char('h'))
            return true;
    }
    return false;
}

std::optional<QDateTime> dateTimeOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString();
    static const QString storedStamp = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    // Reading a pattern is costly and most stored dates carry no time.
    if (text.size() == storedStamp.size()) {
        const QDateTime stamp = QDateTime::fromString(text, storedStamp);
        if (stamp.isValid())
            return stamp;
    }
    // Covers a date alone, and a stamp whose time failed to parse, whose date is still kept.
    if (const std::optional<QDate> date = fromStoredDate(text))
        return date->startOfDay();
    return std::nullopt;
}

std::optional<double> numberOf(const QVariant& value)
{
    if (holdsNumber(value))
        return value.toDouble();
    return std::nullopt;
}

} // namespace

DisplayFormat::DisplayFormat(const QString& format)
{
    if (format.trimmed().isEmpty())
        return;
    const std::optional<QString> named = namedNumberPattern(format);
    // A named format is tried first; a written pattern such as "R$ #,##0.00" is numeric by its
    // digit marks.
    if (named || format.contains(QLatin1Char('0')) || format.contains(QLatin1Char('#'))) {
        valueKind = ValueKind::Number;
        // "General Number" and an empty name leave no pattern, so the general form is used.
        if (const QString pattern = named.value_or(format); !pattern.isEmpty())
            numberPattern.emplace(pattern);
    } else if (looksLikeDatePattern(format)) {
        valueKind = ValueKind::Date;
        datePattern = qtDatePattern(format);
    }
}

QString DisplayFormat::display(const QVariant& value) const
{
    if (value.isNull())
        return QString();
    switch (valueKind) {
    case ValueKind::Number:
        // Without a pattern, the general form uses the signs read when the format was.
        if (const std::optional<double> number = numberOf(value))
            return numberPattern ? numberPattern->format(*number) : formatFooter(*number, signs);
        break;
    case ValueKind::Date:
        if (const std::optional<QDateTime> stamp = dateTimeOf(value))
            return QLocale().toString(*stamp, datePattern);
        break;
    case ValueKind::Text:
        // A text column still shows a held number in the general form; text falls through as it
        // is.
        if (const std::optional<double> number = numberOf(value))
            return formatFooter(*number, signs);
        break;
    }
    return value.toString();
}

QString DisplayFormat::edit(const QVariant& value) const
{
    if (value.isNull())
        return QString();
    // Every kind edits numbers in the general form, so a "#,##0.00" column offers 1234.5 without
    // grouping.
    if (const std::optional<double> number = numberOf(value))
        return formatFooter(*number, signs);
    if (valueKind == ValueKind::Date) {
        if (const std::optional<QDateTime> stamp = dateTimeOf(value))
            return formatShortDate(stamp->date());
    }
    return value.toString();
}

QVariant entryValue(const QString& text, ValueKind kind)
{
    // Text columns keep what was typed, blanks included.
    if (kind == ValueKind::Text)
        return text;
    if (text.trimmed().isEmpty())
        return QVariant();
    if (kind == ValueKind::Number) {
        const QString trimmed = text.trimmed();
        const bool percent = trimmed.endsWith(QLatin1Char('%'));
        // With '.' as the decimal point, "12.5%" reads as 12.5 and is stored as 0.125.
        if (const std::optional<double> number = readNumber(percent ? trimmed.chopped(1) : trimmed))
            return percent ? *number / 100 : *number;
        // Text that reads as no number is kept untrimmed, for the rules to see.
        return text;
    }
    // Only date columns get here.
    if (const std::optional<QDate> date = readDate(text))
        return *date;
    return text;
}

bool isYes(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (const std::optional<double> number = numberOf(value))
        return *number != 0;
    const QString text = value.toString().trimmed();
    bool ok = false;
    const double number = text.toDouble(&ok);
    // Text as a C-locale number: "1" is yes and "0" is no; other text is yes only when it is
    // "true" in any case.
    return ok ? number != 0 : text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace platform
