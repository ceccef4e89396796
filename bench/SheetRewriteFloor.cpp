#include "SheetRewriteFloor.h"

#include <QDate>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <unzip.h>
#include <zip.h>
#include <zlib.h>

#include <cctype>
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

// The open entry's packed bytes from `start`, `size` of them, written into the open entry of
// `to` (`size` < 0: all that follow).
bool copyRaw(unzFile from, zipFile to, qint64 start, qint64 size)
{
    QByteArray chunk(chunkSize, Qt::Uninitialized);
    bool ok = true;
    for (qint64 at = 0; ok && (size < 0 || at < start + size);) {
        const qint64 until = at < start ? start : (size < 0 ? at + chunkSize : start + size);
        const int read =
            unzReadCurrentFile(from, chunk.data(), unsigned(qMin(until - at, qint64(chunkSize))));
        if (read == 0 && size < 0)
            break;
        ok = read > 0 &&
             (at < start || zipWriteInFileInZip(to, chunk.constData(), unsigned(read)) == ZIP_OK);
        at += qMax(read, 0);
    }
    return ok;
}

bool copyPacked(unzFile from, zipFile to, const char* name, const unz_file_info64& info)
{
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(from, &method, &level, 1) != UNZ_OK)
        return false;
    zip_fileinfo entry{};
    entry.dosDate = info.dosDate;
    const bool ok = zipOpenNewFileInZip2(to, name, &entry, nullptr, 0, nullptr, 0, nullptr, method,
                                         level, 1) == ZIP_OK &&
                    copyRaw(from, to, 0, -1);
    unzCloseCurrentFile(from);
    return zipCloseFileInZipRaw64(to, info.uncompressed_size, info.crc) == ZIP_OK && ok;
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

// A text packed by zlib as a piece of a raw deflate stream: ended on a byte boundary with the
// stream left open unless it is the last, referring back only to itself and to `history`, the
// text just before it.
struct Piece {
    QByteArray packed;
    qint64 length = 0;
    uLong crc = 0;
};

Piece packPiece(const QByteArray& text, bool last, const QByteArray& history = {})
{
    z_stream stream{};
    Piece piece{{},
                text.size(),
                crc32(0, reinterpret_cast<const Bytef*>(text.constData()), uInt(text.size()))};
    bool ok = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8,
                           Z_DEFAULT_STRATEGY) == Z_OK &&
              (history.isEmpty() ||
               deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(history.constData()),
                                    uInt(history.size())) == Z_OK);
    piece.packed.resize(qsizetype(deflateBound(&stream, uLong(text.size()))) + 64);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
    stream.avail_in = uInt(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(piece.packed.data());
    stream.avail_out = uInt(piece.packed.size());
    const int status = ok ? deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH) : Z_STREAM_ERROR;
    ok = last ? status == Z_STREAM_END : status == Z_OK && stream.avail_out > 0;
    piece.packed.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    if (!ok) {
        std::printf("sheet floor: zlib failed\n");
        std::exit(1);
    }
    return piece;
}

// The sheet's part cut where rows go in: the text up to the rows' start, the rows, the text
// from the rows' end, each packed apart; after the first append, the rows are copied packed as
// the last write left them and only the new row is packed, after them.
class PackedSheet {
  public:
    // The part as the workbook holds it, unpacked and read once.
    bool read(const QByteArray& text)
    {
        const qsizetype rowsEnd = text.lastIndexOf("</sheetData>");
        const qsizetype open = text.indexOf("<sheetData");
        const qsizetype rowsStart = open < 0 ? -1 : text.indexOf('>', open) + 1;
        lastRow = lastValueRow(text);
        if (rowsEnd < rowsStart || rowsStart <= 0 || lastRow < 0)
            return false;
        before = text.first(rowsStart);
        after = text.sliced(rowsEnd);
        pendingRows = text.sliced(rowsStart, rowsEnd - rowsStart);
        return true;
    }

    // The part's new packed content written into the open raw entry, from the old one's packed
    // bytes open in `from`; its length and checksum.
    bool write(unzFile from, zipFile to, const QVariantList& values, qint64* length, uLong* crc)
    {
        const QByteArray row = rowXml(++lastRow, values);
        const Piece head = packPiece(withDimension(), false);
        bool ok = zipWriteInFileInZip(to, head.packed.constData(), unsigned(head.packed.size())) ==
                  ZIP_OK;
        if (rowsLength > 0) {
            int method = 0;
            int level = 0;
            ok = ok && unzOpenCurrentFile2(from, &method, &level, 1) == UNZ_OK &&
                 copyRaw(from, to, rowsFrom, rowsPacked);
            unzCloseCurrentFile(from);
        }
        const Piece added = packPiece(pendingRows + row, false, history);
        const Piece tail = packPiece(after, true);
        ok = ok &&
             zipWriteInFileInZip(to, added.packed.constData(), unsigned(added.packed.size())) ==
                 ZIP_OK &&
             zipWriteInFileInZip(to, tail.packed.constData(), unsigned(tail.packed.size())) ==
                 ZIP_OK;
        rowsCrc = crc32_combine(rowsCrc, added.crc, added.length);
        rowsLength += added.length;
        rowsPacked += added.packed.size();
        rowsFrom = head.packed.size();
        history = (history + pendingRows + row).right(32 * 1024);
        pendingRows.clear();
        *length = head.length + rowsLength + tail.length;
        *crc = crc32_combine(crc32_combine(head.crc, rowsCrc, rowsLength), tail.crc, tail.length);
        return ok;
    }

  private:
    // The text before the rows with its dimension's last row the new last row.
    QByteArray withDimension() const
    {
        const qsizetype tag = before.indexOf("<dimension ");
        const qsizetype tagEnd = tag < 0 ? -1 : before.indexOf('>', tag);
        const qsizetype colon = tag < 0 ? -1 : before.indexOf(':', tag);
        const qsizetype quote = colon < 0 ? -1 : before.indexOf('"', colon);
        if (quote < 0 || quote > tagEnd)
            return before;
        qsizetype digits = colon + 1;
        while (digits < quote && !std::isdigit(static_cast<unsigned char>(before[digits])))
            ++digits;
        return before.first(digits) + QByteArray::number(lastRow) + before.sliced(quote);
    }

    QByteArray before;
    QByteArray after;
    QByteArray pendingRows; // rows not packed yet: all of them before the first append
    QByteArray history;     // the rows' last 32 KiB, which the next row's packing refers to
    int lastRow = 0;
    qint64 rowsFrom = 0; // where the rows' packed bytes start in the part as last written
    qint64 rowsPacked = 0;
    qint64 rowsLength = 0;
    uLong rowsCrc = 0;
};

bool appendOnce(const QByteArray& path, const QByteArray& temporary, const QByteArray& sheetPart,
                PackedSheet& sheet, const QVariantList& values, bool first)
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
            zip_fileinfo entry{};
            qint64 length = 0;
            uLong crc = 0;
            ok = (!first || sheet.read(unpacked(from))) &&
                 zipOpenNewFileInZip2(to, name, &entry, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION, 1) == ZIP_OK &&
                 sheet.write(from, to, values, &length, &crc);
            ok = zipCloseFileInZipRaw64(to, ZPOS64_T(length), crc) == ZIP_OK && ok;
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
    PackedSheet sheet;
    for (int append = 0; ok && append < appends; ++append)
        times.push_back(measure([&] {
            ok = appendOnce(path, temporary, sheetPart, sheet, rows[append % rows.size()],
                            append == 0);
        }));
    if (!ok) {
        std::printf("sheet floor failed on %s\n", path.constData());
        std::exit(1);
    }
    return times;
}

} // namespace bench
