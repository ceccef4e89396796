#include "SheetCells.h"

#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>
#include <unzip.h>

#include <optional>

namespace {

// The entry unpacked whole; nothing when it is missing, damaged, or its checksum or stated size
// is wrong.
std::optional<QByteArray> checkedEntry(unzFile zip, const char* name)
{
    unz_file_info64 info{};
    if (unzLocateFile(zip, name, 0) != UNZ_OK ||
        unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(zip) != UNZ_OK)
        return std::nullopt;
    QByteArray content;
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    int read = 0;
    while ((read = unzReadCurrentFile(zip, chunk.data(), unsigned(chunk.size()))) > 0)
        content.append(chunk.constData(), read);
    // Tells a wrong checksum once the whole entry was read.
    const bool checked = unzCloseCurrentFile(zip) == UNZ_OK;
    if (read < 0 || !checked || quint64(content.size()) != info.uncompressed_size)
        return std::nullopt;
    return content;
}

// The texts of the shared strings, in order; nothing when the XML is damaged.
std::optional<QStringList> sharedStrings(const QByteArray& xml)
{
    QStringList strings;
    QString item;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"si")
            item.clear();
        else if (reader.isStartElement() && reader.name() == u"t")
            item += reader.readElementText();
        else if (reader.isEndElement() && reader.name() == u"si")
            strings.append(item);
    }
    if (reader.hasError())
        return std::nullopt;
    return strings;
}

} // namespace

SheetCells readSheetCells(const QString& path, const QString& sheetPart)
{
    SheetCells sheet;
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (!zip)
        return sheet;
    const char* stringsPart = "xl/sharedStrings.xml";
    std::optional<QStringList> strings = QStringList();
    if (unzLocateFile(zip, stringsPart, 0) == UNZ_OK) {
        const auto stringsXml = checkedEntry(zip, stringsPart);
        strings = stringsXml ? sharedStrings(*stringsXml) : std::nullopt;
    }
    const auto xml = checkedEntry(zip, sheetPart.toUtf8().constData());
    unzClose(zip);
    if (!strings || !xml)
        return sheet;

    QXmlStreamReader reader(*xml);
    QString name;
    QString type;
    QVariant value;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == u"c") {
            sheet.cells.insert(name, value);
            continue;
        }
        if (!reader.isStartElement())
            continue;
        const auto attribute = [&](const char* attributeName) {
            return reader.attributes().value(QLatin1StringView(attributeName)).toString();
        };
        if (reader.name() == u"dimension") {
            sheet.dimension = attribute("ref");
        } else if (reader.name() == u"row") {
            sheet.rows.append(attribute("r").toInt());
        } else if (reader.name() == u"c") {
            name = attribute("r");
            type = attribute("t");
            value = QVariant();
        } else if (reader.name() == u"v") {
            const QString text = reader.readElementText();
            if (type == u"s")
                value = strings->value(text.toInt());
            else if (type == u"b")
                value = text == u"1";
            else if (type == u"str")
                value = text;
            else
                value = text.toDouble();
        } else if (reader.name() == u"t" && type == u"inlineStr") {
            value = value.toString() + reader.readElementText();
        }
    }
    sheet.sound = !reader.hasError();
    return sheet;
}
