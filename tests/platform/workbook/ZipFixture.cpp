#include "ZipFixture.h"

#include <QFile>
#include <unzip.h>
#include <zip.h>
#include <zlib.h>

bool writeZip(const QString& path, const ZipEntries& entries)
{
    zipFile file = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!file)
        return false;
    bool ok = true;
    for (const auto& [name, content] : entries) {
        zip_fileinfo info{};
        ok = ok &&
             zipOpenNewFileInZip64(file, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0,
                                   nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0) == ZIP_OK &&
             zipWriteInFileInZip(file, content.constData(), unsigned(content.size())) == ZIP_OK &&
             zipCloseFileInZip(file) == ZIP_OK;
    }
    return zipClose(file, nullptr) == ZIP_OK && ok;
}

ZipEntries readZip(const QString& path)
{
    ZipEntries entries;
    unzFile file = unzOpen64(QFile::encodeName(path).constData());
    if (!file)
        return entries;
    for (int status = unzGoToFirstFile(file); status == UNZ_OK; status = unzGoToNextFile(file)) {
        char name[512] = {};
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(file, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) !=
                UNZ_OK ||
            unzOpenCurrentFile(file) != UNZ_OK)
            break;
        QByteArray content(qsizetype(info.uncompressed_size), '\0');
        unzReadCurrentFile(file, content.data(), unsigned(content.size()));
        unzCloseCurrentFile(file);
        entries.append({QString::fromUtf8(name), content});
    }
    unzClose(file);
    return entries;
}

QByteArray zipEntry(const QString& path, const QString& name)
{
    for (const auto& [entryName, content] : readZip(path))
        if (entryName == name)
            return content;
    return {};
}

ZipEntries minimalWorkbook(const QList<QByteArray>& sheets, const QByteArray& sharedStrings,
                           const QByteArray& styles)
{
    QByteArray types = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                       "content-types\">";
    QByteArray workbook = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                          "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/"
                          "2006/main\" xmlns:r=\"http://schemas.openxmlformats.org/"
                          "officeDocument/2006/relationships\"><sheets>";
    QByteArray relationships = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                               "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/"
                               "2006/relationships\">";
    const QByteArray relationshipType =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    ZipEntries parts;
    for (int i = 1; i <= sheets.size(); ++i) {
        const QByteArray n = QByteArray::number(i);
        types += "<Override PartName=\"/xl/worksheets/sheet" + n +
                 ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument."
                 "spreadsheetml.worksheet+xml\"/>";
        workbook += "<sheet name=\"Sheet" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        relationships += "<Relationship Id=\"rId" + n + "\" Type=\"" + relationshipType +
                         "worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
        parts.append({"xl/worksheets/sheet" + n + ".xml", sheets[i - 1]});
    }
    if (!sharedStrings.isEmpty()) {
        relationships += "<Relationship Id=\"rIdS\" Type=\"" + relationshipType +
                         "sharedStrings\" Target=\"/xl/sharedStrings.xml\"/>";
        parts.append({"xl/sharedStrings.xml", sharedStrings});
    }
    if (!styles.isEmpty()) {
        relationships += "<Relationship Id=\"rIdT\" Type=\"" + relationshipType +
                         "styles\" Target=\"styles.xml\"/>";
        parts.append({"xl/styles.xml", styles});
    }
    types += "</Types>";
    workbook += "</sheets></workbook>";
    relationships += "</Relationships>";
    ZipEntries entries = {
        {"[Content_Types].xml", types},
        {"_rels/.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://"
         "schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
         "Type=\"" +
             relationshipType + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", workbook},
        {"xl/_rels/workbook.xml.rels", relationships},
    };
    return entries + parts;
}

namespace {

// `data` packed at the best level as a run of raw deflate blocks that ends on a byte and leaves
// no history behind, so that copies of it may follow one another; the last is marked final.
QByteArray packedAlone(const QByteArray& data, bool last)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return {};
    QByteArray packed(qsizetype(deflateBound(&stream, uLong(data.size()))) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = uInt(packed.size());
    const int status = deflate(&stream, last ? Z_FINISH : Z_FULL_FLUSH);
    packed.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return status == (last ? Z_STREAM_END : Z_OK) ? packed : QByteArray();
}

uLong crcOf(const QByteArray& data)
{
    return crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.constData()),
                 uInt(data.size()));
}

} // namespace

bool writeZip(const QString& path, const ZipEntries& entries, const RepeatedPart& repeated)
{
    if (!writeZip(path, entries))
        return false;
    zipFile file = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_ADDINZIP);
    if (!file)
        return false;
    const QByteArray head = packedAlone(repeated.head, false);
    const QByteArray body = packedAlone(repeated.body, false);
    const QByteArray tail = packedAlone(repeated.tail, true);
    uLong crc = crcOf(repeated.head);
    const uLong bodyCrc = crcOf(repeated.body);
    for (qint64 at = 0; at < repeated.times; ++at)
        crc = crc32_combine(crc, bodyCrc, z_off_t(repeated.body.size()));
    crc = crc32_combine(crc, crcOf(repeated.tail), z_off_t(repeated.tail.size()));
    const auto size = quint64(repeated.head.size()) +
                      quint64(repeated.body.size()) * quint64(repeated.times) +
                      quint64(repeated.tail.size());
    zip_fileinfo info{};
    bool ok = zipOpenNewFileInZip2_64(file, repeated.name.toUtf8().constData(), &info, nullptr, 0,
                                      nullptr, 0, nullptr, Z_DEFLATED, Z_BEST_COMPRESSION, 1,
                                      1) == ZIP_OK;
    ok = ok && zipWriteInFileInZip(file, head.constData(), unsigned(head.size())) == ZIP_OK;
    for (qint64 at = 0; ok && at < repeated.times; ++at)
        ok = zipWriteInFileInZip(file, body.constData(), unsigned(body.size())) == ZIP_OK;
    ok = ok && zipWriteInFileInZip(file, tail.constData(), unsigned(tail.size())) == ZIP_OK;
    ok = zipCloseFileInZipRaw64(file, size, crc) == ZIP_OK && ok;
    return zipClose(file, nullptr) == ZIP_OK && ok;
}
