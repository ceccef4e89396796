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
    part.rowsHistory = lastOf(rowsText);
    return part.packedAround(*rows);
}

std::optional<PackedSheet> AppendablePart::appended(const zip::PackedText& stored,
                                                    const AppendedRecords& appended,
                                                    const QString& dateStyle) const
{
    if (stored.packed.size() != packedSize || stored.length != length || stored.crc != crc)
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
    zip::PackedText rows{stored.packed.sliced(rowsPackedStart, rowsPackedSize), rowsLength,
                         rowsCrc};
    rows += *packedRows;
    next.rowsHistory = lastOf(rowsHistory + newRows);
    return next.packedAround(rows);
}

// The text before the rows and the text after them packed around the rows' piece.
std::optional<PackedSheet> AppendablePart::packedAround(const zip::PackedText& rows) const
{
    const auto packedBefore = zip::pack(before, false);
    const auto packedAfter = zip::pack(after, true);
    if (!packedBefore || !packedAfter)
        return std::nullopt;
    PackedSheet sheet{*packedBefore, *this};
    AppendablePart& kept = *sheet.appendable;
    kept.rowsPackedStart = packedBefore->packed.size();
    kept.rowsPackedSize = rows.packed.size();
    kept.rowsLength = rows.length;
    kept.rowsCrc = rows.crc;
    sheet.content += rows;
    sheet.content += *packedAfter;
    kept.packedSize = sheet.content.packed.size();
    kept.length = sheet.content.length;
    kept.crc = sheet.content.crc;
    return sheet;
}

} // namespace platform::workbook
