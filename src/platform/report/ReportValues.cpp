/*
 * Turns stored field values into the text a report prints and expands the placeholders of template
 * texts. formatValue picks a rendering by Format, handing numbers to formatNumber and money to
 * db::moneyOf. walk scans a text once and hands its literal runs, placeholders and optional parts
 * to three callbacks: placeholdersOf collects the placeholders, and expand builds the output.
 * expand calls itself on an optional part, with a wrapped value callback that notes whether any
 * placeholder came out empty.
 */
#include "platform/report/ReportValues.h"

#include "platform/database/Database.h"
#include "platform/locale/Dates.h"
#include "platform/locale/Numbers.h"

#include <QLocale>

namespace platform::report {

namespace {

// The date the data files keep for a date cleared or never given.
const QDate emptyDate{1900, 1, 1};

// A value that storedNumber cannot read as a number prints as its plain text rather than as zero.
QString formattedNumber(const QVariant& value, const QString& pattern)
{
    const std::optional<double> number = storedNumber(value);
    return number ? formatNumber(*number, pattern) : value.toString();
}

} // namespace

std::optional<Format> formatNamed(const QString& name)
{
    static const QList<std::pair<QString, Format>> names = {
        {QStringLiteral("text"), Format::Text},       {QStringLiteral("money"), Format::Money},
        {QStringLiteral("price"), Format::Price},     {QStringLiteral("date"), Format::Date},
        {QStringLiteral("percent"), Format::Percent}, {QStringLiteral("number"), Format::Number},
        {QStringLiteral("whole"), Format::Whole}};
    for (const auto& [word, format] : names) {
        if (word == name)
            return format;
    }
    return std::nullopt;
}

QString formatValue(const QVariant& value, Format format)
{
    // A null value or an empty string prints empty under every format, before any conversion is
    // tried.
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
        return {};
    switch (format) {
    case Format::Text:
        return value.toString();
    case Format::Money:
    case Format::Price:
        // moneyOf yields ten-thousandths, which fromTenThousandths turns back into units: 15000000
        // becomes 1500. The price pattern's two optional decimals show up to the four a money
        // field keeps.
        if (const std::optional<qint64> money = db::moneyOf(value))
            return formatNumber(db::fromTenThousandths(*money),
                                format == Format::Money ? QStringLiteral("R$ #,##0.00")
                                                        : QStringLiteral("R$ #,##0.00##"));
        return value.toString();
    case Format::Date: {
        const std::optional<QDate> date =
            value.typeId() == QMetaType::QDate ? value.toDate() : fromStoredDate(value.toString());
        if (!date)
            return value.toString();
        // The 01/01/1900 a data file keeps for a cleared date prints empty rather than as a real
        // date.
        return *date == emptyDate ? QString() : date->toString(QStringLiteral("dd/MM/yyyy"));
    }
    case Format::Percent:
        return formattedNumber(value, QStringLiteral("0.00%"));
    case Format::Number:
        // Every decimal a quantity holds, as the sheets show it; ten are more than any unit
        // needs and hide the binary remainders of sums.
        return formattedNumber(value, QStringLiteral("#,##0.##########"));
    case Format::Whole:
        return formattedNumber(value, QStringLiteral("#,##0"));
    }
    // Reached only by a Format value outside the named ones, which then prints as raw text.
    return value.toString();
}

bool isMarked(const QVariant& value)
{
    // The test is on text, so "0" and "" are not marked, while "0.0" or "00" are.
    return !value.isNull() && !value.toString().isEmpty() && value.toString() != QLatin1String("0");
}

QString longDate(const QDate& date)
{
    // The month name comes from the default QLocale, so it follows the application's locale; the
    // quoted words stay fixed.
    return QLocale().toString(date, QStringLiteral("d 'de' MMMM 'de' yyyy"));
}

bool isPageName(const QString& field)
{
    static const QStringList names = {QStringLiteral("page"), QStringLiteral("pages"),
                                      QStringLiteral("title"), QStringLiteral("today")};
    return names.contains(field);
}

namespace {

Placeholder placeholderOf(const QString& inside)
{
    Placeholder placeholder;
    QString name = inside.trimmed();
    // The format is cut off at the first colon before the dot is looked for. "{a.b:money}" gives
    // source a, field b and format money; in "{x:y.z}" the dot stays in the format.
    if (const qsizetype colon = name.indexOf(QLatin1Char(':')); colon >= 0) {
        placeholder.format = name.mid(colon + 1).trimmed();
        name = name.left(colon).trimmed();
    }
    if (const qsizetype dot = name.indexOf(QLatin1Char('.')); dot >= 0) {
        placeholder.source = name.left(dot);
        placeholder.field = name.mid(dot + 1);
    } else {
        placeholder.field = name;
    }
    return placeholder;
}

// Walks the text, handing literal runs, placeholders and optional parts ("{[" to "]}") to
// the three callbacks.
void walk(const QString& text, const std::function<void(QStringView)>& literal,
          const std::function<void(const Placeholder&)>& placeholder,
          const std::function<void(const QString&)>& optionalPart)
{
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('{'), at);
        if (open < 0)
            break;
        literal(QStringView(text).mid(at, open - at));
        // "{{" gives one "{"; "}}" is left to expand's literal callback.
        if (open + 1 < text.size() && text[open + 1] == QLatin1Char('{')) {
            literal(u"{");
            at = open + 2;
            continue;
        }
        if (open + 1 < text.size() && text[open + 1] == QLatin1Char('[')) {
            // The first "]}" closes the part, so parts do not nest. A "{[" with no "]}" falls
            // through and is read as a placeholder whose name starts with "[".
            if (const qsizetype end = text.indexOf(QLatin1String("]}"), open + 2); end >= 0) {
                optionalPart(text.mid(open + 2, end - open - 2));
                at = end + 2;
                continue;
            }
        }
        const qsizetype close = text.indexOf(QLatin1Char('}'), open + 1);
        // With an unclosed "{", the rest of the text, brace included, goes out as one literal.
        if (close < 0) {
            at = open;
            break;
        }
        placeholder(placeholderOf(text.mid(open + 1, close - open - 1)));
        at = close + 1;
    }
    literal(QStringView(text).mid(at));
}

} // namespace

QList<Placeholder> placeholdersOf(const QString& text)
{
    QList<Placeholder> found;
    walk(
        text, [](QStringView) {}, [&](const Placeholder& p) { found.append(p); },
        [&](const QString& part) { found.append(placeholdersOf(part)); });
    return found;
}

QString expand(const QString& text, const std::function<QString(const Placeholder&)>& value)
{
    // A text with no brace at all is returned as it is, without a walk.
    if (!text.contains(QLatin1Char('{')) && !text.contains(QLatin1Char('}')))
        return text;
    QString result;
    walk(
        text,
        [&](QStringView part) {
            // Literal runs are cut at each "{", so "}}" always lies whole within one run; a lone
            // "}" is kept.
            result += part.toString().replace(QLatin1String("}}"), QLatin1String("}"));
        },
        [&](const Placeholder& p) { result += value(p); },
        [&](const QString& part) {
            bool complete = true;
            // complete drops to false as soon as any placeholder in the part gives empty text. In
            // "{[, CNPJ {cnpj}]}" an empty cnpj drops the comma as well; a part with no
            // placeholder always shows.
            const QString expanded = expand(part, [&](const Placeholder& p) {
                QString given = value(p);
                complete = complete && !given.isEmpty();
                return given;
            });
            if (complete)
                result += expanded;
        });
    return result;
}

} // namespace platform::report
