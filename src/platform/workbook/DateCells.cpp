#include "platform/workbook/DateCells.h"

#include "platform/workbook/PackageParts.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>
#include <map>

namespace platform::workbook::dates {

namespace {

const QDate dayZero(1899, 12, 30);
constexpr double secondsPerDay = 86400.0;
constexpr int shortDateFormat = 14;

// The built-in formats of dates and times (14 to 22, 45 to 47).
bool isBuiltInDate(int id)
{
    return (id >= 14 && id <= 22) || (id >= 45 && id <= 47);
}

} // namespace

double serialOf(const QVariant& dateValue)
{
    if (dateValue.typeId() == QMetaType::QDateTime) {
        const QDateTime moment = dateValue.toDateTime();
        return double(dayZero.daysTo(moment.date())) +
               moment.time().msecsSinceStartOfDay() / (secondsPerDay * 1000.0);
    }
    return double(dayZero.daysTo(dateValue.toDate()));
}

QVariant valueOfSerial(double serial)
{
    const double days = std::floor(serial);
    const QDate date = dayZero.addDays(qint64(days));
    const qint64 milliseconds = std::llround((serial - days) * secondsPerDay * 1000.0);
    if (milliseconds == 0)
        return date;
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(milliseconds % 86'400'000)));
}

bool isDateFormat(int numberFormatId, const QString& formatCode)
{
    if (isBuiltInDate(numberFormatId))
        return true;
    if (formatCode.isEmpty())
        return false;
    static const QRegularExpression notCodes(QStringLiteral(R"("[^"]*"|\[[^\]]*\]|\\.|_.|\*.)"));
    QString codes = formatCode;
    codes.remove(notCodes);
    static const QRegularExpression dateCodes(QStringLiteral("[dyh]"),
                                              QRegularExpression::CaseInsensitiveOption);
    return codes.contains(dateCodes);
}

std::optional<DateStyles> readDateStyles(const QByteArray& stylesXml)
{
    QXmlStreamReader xml(package::decodeXml(stylesXml).text);
    std::map<int, QString> customCodes;
    DateStyles styles;
    bool inCellFormats = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::DTD)
            return std::nullopt;
        if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs")
            inCellFormats = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        const int id = attributes.value(QLatin1StringView("numFmtId")).toInt();
        if (xml.name() == u"numFmt") {
            customCodes[id] = attributes.value(QLatin1StringView("formatCode")).toString();
        } else if (xml.name() == u"cellXfs") {
            inCellFormats = true;
        } else if (inCellFormats && xml.name() == u"xf") {
            const auto custom = customCodes.find(id);
            if (isDateFormat(id, custom == customCodes.end() ? QString() : custom->second))
                styles.indexes.insert(styles.cellFormatCount);
            if (id == shortDateFormat && !styles.shortDate)
                styles.shortDate = styles.cellFormatCount;
            ++styles.cellFormatCount;
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError())
        return std::nullopt;
    return styles;
}

std::optional<QByteArray> withShortDateStyle(const QByteArray& stylesXml)
{
    const auto styles = readDateStyles(stylesXml);
    const qsizetype open = stylesXml.indexOf("<cellXfs");
    const qsizetype close = stylesXml.indexOf("</cellXfs>", open);
    if (!styles || open < 0 || close < 0)
        return std::nullopt;
    const QByteArray added = "<xf numFmtId=\"14\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
                             "xfId=\"0\" applyNumberFormat=\"1\"/>";
    QByteArray result = stylesXml.left(close) + added + stylesXml.mid(close);
    static const QRegularExpression count(QStringLiteral(R"(^<cellXfs([^>]*?)\scount="\d+")"));
    const qsizetype tagEnd = result.indexOf('>', open);
    QString tag = QString::fromUtf8(result.mid(open, tagEnd - open));
    tag.replace(count, QStringLiteral(R"(<cellXfs\1 count="%1")").arg(styles->cellFormatCount + 1));
    return result.left(open) + tag.toUtf8() + result.mid(tagEnd);
}

} // namespace platform::workbook::dates
