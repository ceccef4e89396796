#pragma once

#include "platform/workbook/AppendedRecords.h"
#include "platform/workbook/SheetXml.h"
#include "platform/workbook/ZipArchive.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform::workbook {

struct PackedSheet;

// A sheet's part as the workbook last wrote it, kept so that records appended below its rows
// go in without the part being read again, whatever its size. The part is packed in pieces
// that each end on a byte boundary of its deflate stream: the text before the rows, the rows,
// the text after them. An append packs the text around the rows again (its dimension changes),
// copies the rows' piece as the file holds it, packed, and packs the new rows right after it.
// Internal to the workbook layer.
class AppendablePart {
  public:
    // The rewritten sheet, UTF-8 as it stands in the part, packed whole in its pieces.
    static std::optional<PackedSheet> pack(const sheet::RewrittenSheet& rewritten);

    // Whether the records go below every row of the part.
    bool takes(const AppendedRecords& appended) const { return appended.firstRow >= rowEnd; }
    // The part with the records appended (they must be taken), its rows kept packed as the
    // file holds them; nothing when the file's part, as `stored` states it, is not the part as
    // this wrote it.
    std::optional<PackedSheet> appended(const zip::StoredEntry& stored,
                                        const AppendedRecords& appended,
                                        const QString& dateStyle) const;

  private:
    std::optional<PackedSheet> packedAround(qint64 keptFrom, qint64 keptSize,
                                            const QByteArray& newRows) const;

    QByteArray before;             // the text before the rows, <sheetData>'s start tag included
    qsizetype dimensionStart = -1; // the dimension's place in `before`, when it has one
    qsizetype dimensionEnd = -1;
    QByteArray after; // the text after the last row
    sheet::UsedRange used;
    int rowEnd = 0;
    QString prefix;
    // The rows' piece: where it starts in the packed part as last written, its sizes and
    // checksum, and the end of its text that the next rows may refer back to.
    qint64 rowsPackedStart = 0;
    qint64 rowsPackedSize = 0;
    qint64 rowsLength = 0;
    quint32 rowsCrc = 0;
    QByteArray rowsHistory;
    // The whole part as last written, to know it again in the file.
    qint64 packedSize = 0;
    qint64 length = 0;
    quint32 crc = 0;
};

// A sheet's part packed for the zip, and what is kept of it to append to it later (nothing
// when it can't take appends that way).
struct PackedSheet {
    zip::PackedEntry content;
    std::optional<AppendablePart> appendable;
};

} // namespace platform::workbook
