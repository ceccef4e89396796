#include "ZipFixture.h"

#include <QFile>
#include <unzip.h>
#include <zip.h>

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
