#include "platform/workbook/AppendablePart.h"

namespace platform::workbook {

namespace {

// How far back a deflate stream refers.
constexpr qsizetype historySize = 32 * 1024;

QByteArray lastOf(QByteArrayView text)
{
    return text.last(qMin(text.size(), historySize)).toByteArray();
}

} // namespace

std::optional<PackedSheet> AppendablePart::pack(const sheet::RewrittenSheet& rewritten)
{
    const QByteArrayView text(rewritten.text);
    const QByteArrayView rowsText =
        text.sliced(rewritten.rowsStart, rewritten.rowsEnd - rewritten.rowsStart);
    // Refers back to nothing before the rows: the text there changes with each append.
    const auto rows = zip::pack(rowsText, false);
    if (!rows)
        return std::nullopt;
    AppendablePart part;
    part.before = text.first(rewritten.rowsStart).toByteArray();
    part.dimensionStart = rewritten.dimensionStart;
    part.dimensionEnd = rewritten.dimensionEnd;
    part.after = text.sliced(rewritten.rowsEnd).toByteArray();
    part.used = rewritten.used;
    part.rowEnd = rewritten.rowEnd;
    part.prefix = rewritten.prefix;
    part.rowsPackedSize = rows->packed.size();
    part.rowsLength = rows->length;
    part.rowsCrc = rows->crc;
    part.rowsHistory = lastOf(rowsText);
    return part.packedAround(0, 0, rows->packed);
}

std::optional<PackedSheet> AppendablePart::appended(const zip::StoredEntry& stored,
                                                    const AppendedRecords& appended,
                                                    const QString& dateStyle) const
{
    if (!stored.deflated || stored.packedSize != packedSize || stored.length != length ||
        stored.crc != crc)
        return std::nullopt;
    AppendablePart next = *this;
    next.used.include(appended);
    next.rowEnd = qMax(rowEnd, appended.endRow());
    if (dimensionStart >= 0) {
        const QByteArray dimension = sheet::dimension(prefix, next.used);
        next.before = before.first(dimensionStart) + dimension + before.sliced(dimensionEnd);
        next.dimensionEnd = dimensionStart + dimension.size();
    }
    const QByteArray newRows = sheet::appendedRows(prefix, appended, dateStyle);
    const auto packedRows = zip::pack(newRows, false, rowsHistory);
    if (!packedRows)
        return std::nullopt;
    next.rowsPackedSize += packedRows->packed.size();
    next.rowsLength += packedRows->length;
    next.rowsCrc = zip::joinedCrc(rowsCrc, packedRows->crc, packedRows->length);
    next.rowsHistory = lastOf(rowsHistory + newRows);
    return next.packedAround(rowsPackedStart, rowsPackedSize, packedRows->packed);
}

// The part packed: the text before the rows, the rows packed before (`keptSize` bytes of the
// part the file holds, from `keptFrom`), the new rows packed, the text after the rows; the
// rows' sizes and checksum are this part's, the new ones included.
std::optional<PackedSheet> AppendablePart::packedAround(qint64 keptFrom, qint64 keptSize,
                                                        const QByteArray& newRows) const
{
    const auto packedBefore = zip::pack(before, false);
    const auto packedAfter = zip::pack(after, true);
    if (!packedBefore || !packedAfter)
        return std::nullopt;
    PackedSheet sheet{{packedBefore->packed, keptFrom, keptSize, newRows + packedAfter->packed},
                      *this};
    AppendablePart& kept = *sheet.appendable;
    kept.rowsPackedStart = packedBefore->packed.size();
    kept.packedSize = kept.rowsPackedStart + rowsPackedSize + packedAfter->packed.size();
    kept.length = packedBefore->length + rowsLength + packedAfter->length;
    kept.crc = zip::joinedCrc(zip::joinedCrc(packedBefore->crc, rowsCrc, rowsLength),
                              packedAfter->crc, packedAfter->length);
    sheet.content.length = kept.length;
    sheet.content.crc = kept.crc;
    return sheet;
}

} // namespace platform::workbook
