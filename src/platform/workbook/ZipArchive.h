#pragma once

#include "platform/workbook/ReadLimits.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QIODevice>
#include <QString>
#include <memory>
#include <optional>

// The zip container of a workbook, over minizip. Internal to the workbook layer.
namespace platform::workbook::zip {

// One entry unpacked chunk by chunk as it is read, so that a part of any size is read in little
// memory. A sequential device; finish() closes the entry and tells whether all of it came out
// sound (a damaged stream or a wrong checksum is not). It ends, as if damaged, once it passes
// maxStreamedPartBytes or maxInflation, or once the reader's step passes maxReaderStepBytes;
// excess() then says which.
class EntryStream : public QIODevice {
  public:
    ~EntryStream() override;
    bool isSequential() const override { return true; }
    bool atEnd() const override { return ended && QIODevice::atEnd(); }
    qint64 size() const override { return unpackedSize; } // as the archive states it
    qint64 unpacked() const { return produced; }
    bool finish();
    Excess excess() const { return passed; }
    // The reader of this stream marks each of its steps here.
    StepMeter& steps() { return meter; }

  protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    friend class Reader;
    EntryStream(void* handle, qint64 size);
    Excess excessAfter(qint64 read);
    void* handle;
    qint64 unpackedSize;
    quint64 packedStart;
    qint64 produced = 0;
    StepMeter meter;
    Excess passed = Excess::None;
    bool damaged = false;
    bool ended = false;
};

// Text packed as raw deflate data, with the length and CRC-32 of the text.
struct PackedText {
    QByteArray packed;
    qint64 length = 0;
    quint32 crc = 0;
};

// The CRC-32 of a text followed by another, from the checksum of each and the second's length.
quint32 joinedCrc(quint32 first, quint32 second, qint64 secondLength);

// The text packed as a piece of a deflate stream: unless it is the last, it ends on a byte
// boundary with the stream left open, so that pieces packed apart and put one after the
// other, the last one last, are one stream. It refers back only to its own text and to
// `history`, which must be the text right before it in the stream (its last 32 KiB serve).
// Nothing when zlib fails.
std::optional<PackedText> pack(QByteArrayView text, bool last, QByteArrayView history = {});

// What an archive's directory states of an entry.
struct StoredEntry {
    qint64 packedSize = 0;
    qint64 length = 0;
    quint32 crc = 0;
    bool deflated = false;
};

// An entry's new content: `head`, packed here, then `keptSize` bytes of the packed data the
// source archive holds for the same entry, from `keptFrom`, then `tail`, packed here; together
// one deflate stream of a text of `length` bytes with the checksum `crc`.
struct PackedEntry {
    QByteArray head;
    qint64 keptFrom = 0;
    qint64 keptSize = 0;
    QByteArray tail;
    qint64 length = 0;
    quint32 crc = 0;
};
PackedEntry wholeEntry(const PackedText& text); // nothing kept

class Reader {
  public:
    // Opens the archive and lists its entries; isOpen() is false for anything that is not a
    // readable zip.
    explicit Reader(const QString& path);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool isOpen() const { return handle != nullptr; }
    // Entry names match as the package format wants: ignoring the case of ASCII letters and
    // a leading "/".
    bool contains(const QString& name) const;
    // The unpacked bytes; nothing when the entry is missing, damaged or larger than `limit`.
    std::optional<QByteArray> read(const QString& name, qint64 limit = maxWholePartBytes) const;
    // The entry as a stream; nothing when it is missing or can't be opened. One stream at a
    // time, and none while read() runs.
    std::unique_ptr<EntryStream> stream(const QString& name) const;
    // Nothing when the entry is missing.
    std::optional<StoredEntry> stored(const QString& name) const;
    // Writes a copy of the archive to `target`: the entries named in `replacements` get their
    // new content, every other entry is copied as stored, byte for byte, in its place. No
    // stream may be open.
    bool copyReplacing(const QString& target,
                       const QHash<QString, PackedEntry>& replacements) const;

  private:
    // Makes the entry current; its stated unpacked size.
    std::optional<quint64> goTo(const QString& name) const;
    struct Position {
        quint64 directoryOffset = 0;
        quint64 fileNumber = 0;
    };
    void* handle = nullptr;
    QHash<QString, Position> entries;
};

QString normalisedEntryName(const QString& name);

} // namespace platform::workbook::zip
