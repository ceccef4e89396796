#include "SheetRewriteFloor.h"

#include <QDate>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <unzip.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>

namespace bench {

namespace {

constexpr int chunkSize = 1 << 16;

QByteArray columnName(int column)
{
    QByteArray name;
    for (++column; column > 0; column = (column - 1) / 26)
        name.prepend(char('A' + (column - 1) % 26));
    return name;
}

// The row's cells in the sheet's own markup, as row `number` (counted from 1).
QByteArray rowXml(int number, const QVariantList& values)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartElement(QStringLiteral("row"));
    xml.writeAttribute(QStringLiteral("r"), QString::number(number));
    for (int column = 0; column < values.size(); ++column) {
        const QVariant& value = values[column];
        if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
            continue;
        xml.writeStartElement(QStringLiteral("c"));
        xml.writeAttribute(QStringLiteral("r"),
                           QString::fromLatin1(columnName(column) + QByteArray::number(number)));
        if (value.typeId() == QMetaType::QString) {
            xml.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
            xml.writeStartElement(QStringLiteral("is"));
            xml.writeTextElement(QStringLiteral("t"), value.toString());
            xml.writeEndElement();
        } else {
            const double number = value.typeId() == QMetaType::QDate
                                      ? double(QDate(1899, 12, 30).daysTo(value.toDate()))
                                      : value.toDouble();
            xml.writeTextElement(QStringLiteral("v"), QString::number(number, 'g', 17));
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    return out;
}

QByteArray unpacked(unzFile from)
{
    QByteArray content;
    QByteArray chunk(chunkSize, Qt::Uninitialized);
    if (unzOpenCurrentFile(from) != UNZ_OK)
        return {};
    for (int read = 0; (read = unzReadCurrentFile(from, chunk.data(), chunkSize)) > 0;)
        content.append(chunk.constData(), read);
    unzCloseCurrentFile(from);
    return content;
}

bool copyPacked(unzFile from, zipFile to, const char* name, const unz_file_info64& info)
{
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(from, &method, &level, 1) != UNZ_OK)
        return false;
    zip_fileinfo entry{};
    entry.dosDate = info.dosDate;
    bool ok = zipOpenNewFileInZip2(to, name, &entry, nullptr, 0, nullptr, 0, nullptr, method, level,
                                   1) == ZIP_OK;
    QByteArray chunk(chunkSize, Qt::Uninitialized);
    for (int read = 0; ok && (read = unzReadCurrentFile(from, chunk.data(), chunkSize)) > 0;)
        ok = zipWriteInFileInZip(to, chunk.constData(), unsigned(read)) == ZIP_OK;
    unzCloseCurrentFile(from);
    return zipCloseFileInZipRaw64(to, info.uncompressed_size, info.crc) == ZIP_OK && ok;
}

bool packed(zipFile to, const char* name, const QByteArray& content)
{
    zip_fileinfo entry{};
    return zipOpenNewFileInZip(to, name, &entry, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                               Z_DEFAULT_COMPRESSION) == ZIP_OK &&
           zipWriteInFileInZip(to, content.constData(), unsigned(content.size())) == ZIP_OK &&
           zipCloseFileInZip(to) == ZIP_OK;
}

// The number of the sheet's last row holding a value, by one pass of the XML reader.
int lastValueRow(const QByteArray& sheet)
{
    QXmlStreamReader xml(sheet);
    int row = 0;
    int last = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"row")
            row = xml.attributes().value(QLatin1StringView("r")).toInt();
        else if (xml.name() == u"v" || xml.name() == u"t")
            last = row;
    }
    return xml.hasError() ? -1 : last;
}

// The sheet part with the row added below its last value.
bool withRowAdded(QByteArray& sheet, const QVariantList& values)
{
    const qsizetype end = sheet.lastIndexOf("</sheetData>");
    const int last = lastValueRow(sheet);
    if (end < 0 || last < 0)
        return false;
    sheet.insert(end, rowXml(last + 1, values));
    return true;
}

bool appendOnce(const QByteArray& path, const QByteArray& temporary, const QByteArray& sheetPart,
                const QVariantList& values)
{
    unzFile from = unzOpen64(path.constData());
    zipFile to = from ? zipOpen64(temporary.constData(), APPEND_STATUS_CREATE) : nullptr;
    bool ok = to != nullptr;
    int status = from ? unzGoToFirstFile(from) : UNZ_END_OF_LIST_OF_FILE;
    for (; ok && status == UNZ_OK; status = unzGoToNextFile(from)) {
        unz_file_info64 info{};
        char name[512];
        ok = unzGetCurrentFileInfo64(from, &info, name, sizeof name, nullptr, 0, nullptr, 0) ==
             UNZ_OK;
        if (ok && sheetPart == name) {
            QByteArray sheet = unpacked(from);
            ok = withRowAdded(sheet, values) && packed(to, name, sheet);
        } else {
            ok = ok && copyPacked(from, to, name, info);
        }
    }
    ok = ok && status == UNZ_END_OF_LIST_OF_FILE;
    if (to)
        ok = zipClose(to, nullptr) == ZIP_OK && ok;
    if (from)
        unzClose(from);
    return ok && std::rename(temporary.constData(), path.constData()) == 0;
}

} // namespace

std::vector<Timing> sheetAppendsAlone(const QString& workbook, const QByteArray& sheetPart,
                                      const QList<QVariantList>& rows, int appends)
{
    const QByteArray path = QFile::encodeName(workbook);
    const QByteArray temporary = path + ".floor";
    bool ok = !rows.isEmpty();
    std::vector<Timing> times;
    for (int append = 0; ok && append < appends; ++append)
        times.push_back(measure(
            [&] { ok = appendOnce(path, temporary, sheetPart, rows[append % rows.size()]); }));
    if (!ok) {
        std::printf("sheet floor failed on %s\n", path.constData());
        std::exit(1);
    }
    return times;
}

} // namespace bench
