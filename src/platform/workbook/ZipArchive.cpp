/*
 * Reads and rewrites the zip container of a workbook through minizip and zlib. Reader lists every
 * entry by a case-folded name when it is built. goTo then moves its single unzip handle to an
 * entry for read, stream or stored, so only one entry is open through it at a time. copyReplacing
 * walks the entries in stored order into a new archive. It copies each untouched entry as its
 * packed bytes with its headers, and builds each replaced entry from a PackedEntry: new packed
 * head, a range of the old entry's packed bytes, and new packed tail. pack and joinedCrc produce
 * the pieces and CRCs for such entries, and EntryStream reads an entry as a QIODevice that stops
 * at the read limits.
 */
#include "platform/workbook/ZipArchive.h"

#include <QDateTime>
#include <QFile>
#include <climits>
#include <unzip.h>
#include <zip.h>
#include <zlib.h>

#include <memory>
#include <vector>

namespace platform::workbook::zip {

namespace {

constexpr int chunkSize = 64 * 1024;
// Header ID of the zip64 extended-information extra field.
constexpr short zip64ExtraHeader = 0x0001;
// General-purpose flag bit 3: sizes and CRC follow the data in a data descriptor.
constexpr uLong dataDescriptorFlag = 0x0008;

// Lets the constructor return early on a bad listing and still close the file.
struct UnzipCloser {
    void operator()(void* handle) const { unzClose(handle); }
};
using UnzipHandle = std::unique_ptr<void, UnzipCloser>;

QByteArray encodedPath(const QString& path)
{
    return QFile::encodeName(path);
}

struct EntryInfo {
    unz_file_info64 info{};
    QByteArray name;
    QByteArray centralExtra;
    QByteArray comment;
};

// The first call learns the lengths of the name, extra field and comment; the second fills buffers
// of exactly those sizes.
std::optional<EntryInfo> currentEntry(unzFile file)
{
    EntryInfo entry;
    if (unzGetCurrentFileInfo64(file, &entry.info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return std::nullopt;
    entry.name.resize(qsizetype(entry.info.size_filename));
    entry.centralExtra.resize(qsizetype(entry.info.size_file_extra));
    entry.comment.resize(qsizetype(entry.info.size_file_comment));
    // minizip writes a terminating zero when there is room; these buffers are sized exactly.
    if (unzGetCurrentFileInfo64(file, &entry.info, entry.name.data(), uLong(entry.name.size()),
                                entry.centralExtra.data(), uLong(entry.centralExtra.size()),
                                entry.comment.data(), uLong(entry.comment.size())) != UNZ_OK)
        return std::nullopt;
    return entry;
}

// Strips the zip64 block from a copy of the extra field; on an empty field, or when removal fails,
// the field is returned unchanged.
QByteArray withoutZip64Extra(QByteArray extra)
{
    // minizip adds its own zip64 field where the sizes need one.
    int size = int(extra.size());
    if (size > 0 && zipRemoveExtraInfoBlock(extra.data(), &size, zip64ExtraHeader) == ZIP_OK)
        extra.truncate(size);
    return extra;
}

// `size` bytes of the packed data of the source's open entry, from `start`, written into the
// target's open entry; false when the entry holds fewer.
bool copyPackedBytes(unzFile from, zipFile to, quint64 start, quint64 size)
{
    std::vector<char> buffer(chunkSize);
    bool ok = true;
    for (quint64 at = 0; ok && at < start + size;) {
        // Bytes before `start` are read and dropped, and the read never crosses `start`. With
        // start 100000 and size 50, the reads are 65536 and 34464 bytes, both dropped, then 50
        // bytes that are written. A read of 0 before the end fails the copy.
        const quint64 until = at < start ? start : start + size;
        const int read =
            unzReadCurrentFile(from, buffer.data(), unsigned(qMin<quint64>(chunkSize, until - at)));
        ok = read > 0 &&
             (at < start || zipWriteInFileInZip(to, buffer.data(), unsigned(read)) == ZIP_OK);
        at += quint64(qMax(read, 0));
    }
    return ok;
}

bool writePacked(zipFile to, const QByteArray& packed)
{
    bool ok = true;
    for (qsizetype at = 0; ok && at < packed.size(); at += chunkSize) {
        const auto length = unsigned(qMin<qsizetype>(chunkSize, packed.size() - at));
        ok = zipWriteInFileInZip(to, packed.constData() + at, length) == ZIP_OK;
    }
    return ok;
}

// Copies an entry without unpacking it. It is opened raw, written raw with the same method, level,
// date, attributes, version and flags, and closed with the stored sizes and CRC.
bool copyStoredEntry(unzFile from, zipFile to, const EntryInfo& entry)
{
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(from, &method, &level, 1) != UNZ_OK)
        return false;
    // A call with no buffer returns the local extra field's length; the second call fills it.
    QByteArray localExtra(unzGetLocalExtrafield(from, nullptr, 0), Qt::Uninitialized);
    if (localExtra.size() > 0 &&
        unzGetLocalExtrafield(from, localExtra.data(), unsigned(localExtra.size())) < 0) {
        unzCloseCurrentFile(from);
        return false;
    }
    localExtra = withoutZip64Extra(localExtra);
    const QByteArray centralExtra = withoutZip64Extra(entry.centralExtra);

    zip_fileinfo fileInfo{};
    fileInfo.dosDate = entry.info.dosDate;
    fileInfo.internal_fa = entry.info.internal_fa;
    fileInfo.external_fa = entry.info.external_fa;
    // The zip64 format is chosen when either size reaches 0xffffffff, which the plain 32-bit
    // fields can't hold.
    const bool needsZip64 =
        entry.info.uncompressed_size >= 0xffffffffu || entry.info.compressed_size >= 0xffffffffu;
    // The sizes go into the local header, so the copy never needs a trailing data descriptor.
    const uLong flags = entry.info.flag & ~dataDescriptorFlag;
    // minizip takes C strings, and the central directory's name and comment carry no terminating
    // zero.
    const QByteArray name = entry.name + '\0';
    const QByteArray comment = entry.comment + '\0';
    bool ok = zipOpenNewFileInZip4_64(
                  to, name.constData(), &fileInfo, localExtra.constData(), uInt(localExtra.size()),
                  centralExtra.constData(), uInt(centralExtra.size()),
                  entry.comment.isEmpty() ? nullptr : comment.constData(), method, level, 1,
                  -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, entry.info.version,
                  flags, needsZip64) == ZIP_OK;
    ok = ok && copyPackedBytes(from, to, 0, entry.info.compressed_size);
    unzCloseCurrentFile(from);
    // The target entry is closed even after a failed copy, so the archive being written stays in a
    // state zipClose can finish.
    const bool closed =
        zipCloseFileInZipRaw64(to, entry.info.uncompressed_size, entry.info.crc) == ZIP_OK;
    return ok && closed;
}

// The content's kept bytes come from the source's current entry, the one it replaces.
bool writeNewEntry(unzFile from, zipFile to, const EntryInfo& entry, const PackedEntry& content)
{
    // The new entry gets the current local time, with month counted from 0 as struct tm wants.
    zip_fileinfo fileInfo{};
    const QDateTime now = QDateTime::currentDateTime();
    fileInfo.tmz_date.tm_year = uInt(now.date().year());
    fileInfo.tmz_date.tm_mon = uInt(now.date().month() - 1);
    fileInfo.tmz_date.tm_mday = uInt(now.date().day());
    fileInfo.tmz_date.tm_hour = uInt(now.time().hour());
    fileInfo.tmz_date.tm_min = uInt(now.time().minute());
    fileInfo.tmz_date.tm_sec = uInt(now.time().second());
    fileInfo.internal_fa = entry.info.internal_fa;
    fileInfo.external_fa = entry.info.external_fa;
    const QByteArray name = entry.name + '\0';
    const qint64 packedSize = content.head.size() + content.keptSize + content.tail.size();
    const int zip64 = content.length >= 0xffffffffLL || packedSize >= 0xffffffffLL;
    if (zipOpenNewFileInZip2_64(to, name.constData(), &fileInfo, nullptr, 0, nullptr, 0, nullptr,
                                Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1, zip64) != ZIP_OK)
        return false;
    // The entry is written raw. The packed head is followed by `keptSize` packed bytes taken from
    // `keptFrom` in the old entry, then by the packed tail. It is closed with the whole text's
    // length and CRC, which the caller supplies.
    bool ok = writePacked(to, content.head);
    if (ok && content.keptSize > 0) {
        int method = 0;
        int level = 0;
        ok = unzOpenCurrentFile2(from, &method, &level, 1) == UNZ_OK;
        ok = ok && copyPackedBytes(from, to, quint64(content.keptFrom), quint64(content.keptSize));
        unzCloseCurrentFile(from);
    }
    ok = ok && writePacked(to, content.tail);
    // The close runs before `ok` is tested, so a failed write still leaves no entry open.
    return zipCloseFileInZipRaw64(to, ZPOS64_T(content.length), content.crc) == ZIP_OK && ok;
}

QByteArray globalComment(unzFile file)
{
    unz_global_info64 info{};
    if (unzGetGlobalInfo64(file, &info) != UNZ_OK || info.size_comment == 0)
        return {};
    // One byte more than the comment, for the terminating zero minizip writes; it is chopped off
    // after.
    QByteArray comment(qsizetype(info.size_comment) + 1, '\0');
    if (unzGetGlobalComment(file, comment.data(), uLong(comment.size())) < 0)
        return {};
    comment.chop(1);
    return comment;
}

} // namespace

quint32 joinedCrc(quint32 first, quint32 second, qint64 secondLength)
{
    // The CRC of two byte runs joined, from each run's CRC and the second run's length: crc(A+B) =
    // joinedCrc(crc(A), crc(B), len(B)).
    return quint32(crc32_combine(first, second, z_off_t(secondLength)));
}

PackedEntry wholeEntry(const PackedText& text)
{
    // A replacement whose packed bytes are all in `head`, with nothing kept from the old entry and
    // an empty tail.
    return {text.packed, 0, 0, {}, text.length, text.crc};
}

std::optional<PackedText> pack(QByteArrayView text, bool last, QByteArrayView history)
{
    // Raw deflate (negative window bits) with no zlib header or trailer, so packed pieces can be
    // joined inside one zip entry.
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    // Only the last 32 KiB of `history` can be referred back to, so only that much becomes the
    // preset dictionary. The next piece can then match text that ended the previous one.
    const QByteArrayView window = history.last(qMin<qsizetype>(history.size(), 1 << MAX_WBITS));
    bool ok = window.isEmpty() ||
              deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(window.data()),
                                   uInt(window.size())) == Z_OK;
    PackedText piece;
    piece.length = text.size();
    // The CRC covers this piece alone; joinedCrc combines it with the others.
    piece.crc =
        quint32(crc32_z(0, reinterpret_cast<const Bytef*>(text.data()), size_t(text.size())));
    piece.packed.reserve(qsizetype(deflateBound(&stream, uLong(text.size()))) + 16);
    stream.next_in = const_cast<Bytef*>(reinterpret_cast<const Bytef*>(text.data()));
    stream.avail_in = uInt(text.size());
    // A piece that is not last ends with a sync flush on a byte boundary, so the next piece's
    // bytes can follow directly. The last piece finishes the stream.
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    for (bool done = false; ok && !done;) {
        const qsizetype filled = piece.packed.size();
        // Each round adds 64 KiB of room and then trims whatever deflate left unused.
        piece.packed.resize(filled + chunkSize);
        stream.next_out = reinterpret_cast<Bytef*>(piece.packed.data() + filled);
        stream.avail_out = chunkSize;
        const int status = deflate(&stream, flush);
        piece.packed.resize(piece.packed.size() - stream.avail_out);
        ok = status == Z_OK || status == Z_STREAM_END;
        // A flush is complete once deflate leaves room in the output.
        done = last ? status == Z_STREAM_END : stream.avail_in == 0 && stream.avail_out > 0;
    }
    deflateEnd(&stream);
    return ok ? std::optional(piece) : std::nullopt;
}

// Leading slashes are dropped and A–Z folded, so "/XL/Workbook.xml" and "xl/workbook.xml" name the
// same entry.
QString normalisedEntryName(const QString& name)
{
    QString normalised = name;
    while (normalised.startsWith(u'/'))
        normalised.remove(0, 1);
    // Only ASCII letters fold, as the package format compares names.
    for (QChar& c : normalised)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return normalised;
}

Reader::Reader(const QString& path)
{
    const QByteArray name = encodedPath(path);
    UnzipHandle file(unzOpen64(name.constData()));
    if (!file)
        return;
    // Walks the central directory and keeps each entry's position. An entry that can't be read
    // ends the constructor with `handle` still null, so every later call on this Reader fails.
    for (int status = unzGoToFirstFile(file.get()); status == UNZ_OK;
         status = unzGoToNextFile(file.get())) {
        const auto entry = currentEntry(file.get());
        unz64_file_pos position{};
        if (!entry || unzGetFilePos64(file.get(), &position) != UNZ_OK)
            return;
        const QString key = normalisedEntryName(QString::fromUtf8(entry->name));
        // A name stored twice: the first one counts, as for readers that stop at the first match.
        if (!entries.contains(key))
            entries.insert(key, {position.pos_in_zip_directory, position.num_of_file});
    }
    handle = file.release();
}

Reader::~Reader()
{
    if (handle)
        unzClose(handle);
}

bool Reader::contains(const QString& name) const
{
    return entries.contains(normalisedEntryName(name));
}

// Moves the shared handle to the entry and returns the unpacked size the central directory states.
// The method is const, but the handle's position changes, so each read, stream or stored call
// starts with it.
std::optional<quint64> Reader::goTo(const QString& name) const
{
    const auto found = entries.constFind(normalisedEntryName(name));
    if (!handle || found == entries.constEnd())
        return std::nullopt;
    unz64_file_pos position{found->directoryOffset, found->fileNumber};
    unz_file_info64 info{};
    if (unzGoToFilePos64(handle, &position) != UNZ_OK ||
        unzGetCurrentFileInfo64(handle, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return std::nullopt;
    return info.uncompressed_size;
}

std::optional<QByteArray> Reader::read(const QString& name, qint64 limit) const
{
    const auto statedSize = goTo(name);
    // The stated size is checked against the limit before anything is unpacked.
    if (!statedSize || *statedSize > quint64(limit) || unzOpenCurrentFile(handle) != UNZ_OK)
        return std::nullopt;
    QByteArray content;
    // The stated size may lie, so it only guides the first allocation.
    content.reserve(qsizetype(qMin<quint64>(*statedSize, 64 * 1024 * 1024)));
    std::vector<char> buffer(chunkSize);
    bool ok = true;
    for (;;) {
        const int read = unzReadCurrentFile(handle, buffer.data(), chunkSize);
        if (read <= 0) {
            ok = read == 0;
            break;
        }
        // The limit holds for what actually comes out.
        if (content.size() + read > limit) {
            ok = false;
            break;
        }
        content.append(buffer.data(), read);
    }
    // Reports a wrong checksum once the whole entry was read.
    if (unzCloseCurrentFile(handle) != UNZ_OK || !ok)
        return std::nullopt;
    return content;
}

std::unique_ptr<EntryStream> Reader::stream(const QString& name) const
{
    const auto statedSize = goTo(name);
    if (!statedSize || unzOpenCurrentFile(handle) != UNZ_OK)
        return nullptr;
    // The stated size is clamped to the qint64 range. The stream reads the entry just opened
    // through this Reader's own handle.
    std::unique_ptr<EntryStream> entry(
        new EntryStream(handle, qint64(qMin<quint64>(*statedSize, quint64(LLONG_MAX)))));
    // The reader asks for chunks of its own size; a second buffer would only copy them.
    entry->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return entry;
}

std::optional<StoredEntry> Reader::stored(const QString& name) const
{
    unz_file_info64 info{};
    if (!goTo(name) ||
        unzGetCurrentFileInfo64(handle, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return std::nullopt;
    // Sizes and CRC as the central directory states them; the last field is true only for deflate.
    return StoredEntry{qint64(info.compressed_size), qint64(info.uncompressed_size),
                       quint32(info.crc), info.compression_method == Z_DEFLATED};
}

// `packedStart` is where the packed data stood when the entry was opened, so excessAfter can
// measure the packed bytes consumed since.
EntryStream::EntryStream(void* handle, qint64 size)
    : handle(handle), unpackedSize(size), packedStart(unzGetCurrentFileZStreamPos64(handle))
{
}

// Checks the limits in order: the meter's step allowance, then the total unpacked bytes against
// maxStreamedPartBytes, then the ratio of unpacked to packed bytes. The ratio check starts only
// once output passes inflationGrace. qMax keeps the packed count at least 1 before any packed byte
// is counted.
Excess EntryStream::excessAfter(qint64 read)
{
    if (!meter.pull(read))
        return Excess::ReaderStep;
    if (produced > maxStreamedPartBytes)
        return Excess::PartSize;
    // The packed bytes taken so far, which the unzipping takes in chunks ahead of its need.
    const auto packed = qint64(unzGetCurrentFileZStreamPos64(handle) - packedStart);
    if (produced > inflationGrace && produced > maxInflation * qMax<qint64>(packed, 1))
        return Excess::Inflation;
    return Excess::None;
}

EntryStream::~EntryStream()
{
    finish();
}

qint64 EntryStream::readData(char* data, qint64 maxSize)
{
    // After the end, a damaged entry keeps reporting -1 and a whole one 0.
    if (ended)
        return damaged ? -1 : 0;
    if (maxSize <= 0)
        return 0;
    const int read = unzReadCurrentFile(handle, data, unsigned(qMin<qint64>(maxSize, chunkSize)));
    if (read < 0)
        damaged = true;
    if (read <= 0) {
        ended = true;
        return read < 0 ? -1 : 0;
    }
    produced += read;
    passed = excessAfter(read);
    // A read past a limit marks the entry damaged and ended. `passed` tells which limit it was.
    if (passed != Excess::None) {
        damaged = true;
        ended = true;
        return -1;
    }
    return read;
}

bool EntryStream::finish()
{
    if (handle) {
        // Reports a wrong checksum once the whole entry was read.
        damaged = unzCloseCurrentFile(handle) != UNZ_OK || damaged || !ended;
        handle = nullptr;
    }
    return !damaged;
}

// Builds a new archive at `target`, entry by entry in the stored order. Replacement names are
// folded as the listing's are, and a replacement naming no stored entry adds nothing.
bool Reader::copyReplacing(const QString& target,
                           const QHash<QString, PackedEntry>& replacements) const
{
    if (!handle)
        return false;
    const QByteArray targetName = encodedPath(target);
    zipFile to = zipOpen64(targetName.constData(), APPEND_STATUS_CREATE);
    if (!to)
        return false;
    QHash<QString, PackedEntry> normalised;
    for (auto it = replacements.begin(); it != replacements.end(); ++it)
        normalised.insert(normalisedEntryName(it.key()), it.value());

    bool ok = true;
    int status = unzGoToFirstFile(handle);
    for (; ok && status == UNZ_OK; status = unzGoToNextFile(handle)) {
        const auto entry = currentEntry(handle);
        if (!entry) {
            ok = false;
            break;
        }
        const auto replaced =
            normalised.constFind(normalisedEntryName(QString::fromUtf8(entry->name)));
        ok = replaced == normalised.constEnd() ? copyStoredEntry(handle, to, *entry)
                                               : writeNewEntry(handle, to, *entry, *replaced);
    }
    // The walk must end at the end of the list; any other status means the listing could not be
    // read through.
    ok = ok && status == UNZ_END_OF_LIST_OF_FILE;
    const QByteArray comment = globalComment(handle);
    // The archive's own comment is carried over, and the target is closed even after a failure.
    const bool closed = zipClose(to, comment.isEmpty() ? nullptr : comment.constData()) == ZIP_OK;
    return ok && closed;
}

} // namespace platform::workbook::zip
