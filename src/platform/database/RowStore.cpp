#include "platform/database/RowStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace platform::db {

namespace {

// Longer texts and byte arrays (rich text, pictures) are few: they keep their own QVariant.
constexpr qsizetype largestKeptInline = 64 * 1024;

// A place in the arena: the chunk, the offset in it and the size, 24, 20 and 20 bits.
constexpr int sizeBits = 20;
constexpr int offsetBits = 20;
constexpr quint64 fieldMask = (quint64(1) << sizeBits) - 1;
constexpr qsizetype firstChunkSize = 4 * 1024;
constexpr qsizetype largestChunkSize = qsizetype(1) << offsetBits;

} // namespace

// Bytes kept back to back in chunks that never move; a chunk is never larger than an offset can
// reach, and grows from small, so a store of one row costs little.
class RowStore::TextArena {
  public:
    quint64 add(const char* bytes, qsizetype size)
    {
        if (chunks.empty() || chunks.back().size - chunks.back().used < size) {
            const qsizetype next = chunks.empty()
                                       ? firstChunkSize
                                       : std::min(chunks.back().size * 2, largestChunkSize);
            const qsizetype chunkSize = std::max(next, size);
            chunks.push_back(
                Chunk{std::make_unique_for_overwrite<char[]>(size_t(chunkSize)), chunkSize, 0});
        }
        Chunk& chunk = chunks.back();
        std::memcpy(chunk.bytes.get() + chunk.used, bytes, size_t(size));
        const quint64 place = (quint64(chunks.size() - 1) << (offsetBits + sizeBits)) |
                              (quint64(chunk.used) << sizeBits) | quint64(size);
        chunk.used += size;
        return place;
    }

    QByteArrayView at(quint64 place) const
    {
        const Chunk& chunk = chunks[place >> (offsetBits + sizeBits)];
        return {chunk.bytes.get() + ((place >> sizeBits) & fieldMask),
                qsizetype(place & fieldMask)};
    }

    qsizetype memoryUse() const
    {
        qsizetype total = 0;
        for (const Chunk& chunk : chunks)
            total += chunk.size;
        return total;
    }

  private:
    struct Chunk {
        std::unique_ptr<char[]> bytes;
        qsizetype size;
        qsizetype used;
    };
    std::vector<Chunk> chunks;
};

RowStore::RowStore(int columnCount) : arena(std::make_shared<TextArena>())
{
    columns.reserve(size_t(columnCount));
    for (int column = 0; column < columnCount; ++column)
        columns.push_back(std::make_shared<Column>());
}

int RowStore::rowOf(qint64 rowid) const
{
    return int(rowids.indexOf(rowid));
}

QVariant RowStore::value(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    const Column& cells = *columns[size_t(column)];
    const quint64 slot = cells.placeOf(row);
    switch (cells.kinds[size_t(row)]) {
    case Kind::NoValue:
        return {};
    case Kind::Null:
        return QVariant(QMetaType::fromType<QString>());
    case Kind::Whole:
        return qint64(slot);
    case Kind::Real:
        return std::bit_cast<double>(slot);
    case Kind::Text: {
        const QByteArrayView text = arena->at(slot);
        // Empty text is not a null one.
        return text.isEmpty() ? QStringLiteral("") : QString::fromUtf8(text);
    }
    case Kind::Bytes:
        return arena->at(slot).toByteArray();
    case Kind::Other:
        break;
    }
    return others.at(qsizetype(slot));
}

void RowStore::setValue(int row, int column, const QVariant& value)
{
    const auto [kind, slot] = cellOf(value);
    changeable(column).set(row, kind, slot);
}

void RowStore::appendRow(qint64 rowid, const QVariantList& values)
{
    rowids.append(rowid);
    for (int column = 0; column < columnCount(); ++column) {
        const auto [kind, slot] =
            column < values.size() ? cellOf(values.at(column)) : std::pair{Kind::NoValue, 0ULL};
        changeable(column).append(kind, slot);
    }
}

// The engine's own value of each cell, read under one lock of the connection where each of
// sqlite3_column_type, _int64, _text and _bytes takes and gives it back: reading the unprotected
// value is safe because a connection is only ever used by the thread that opened it.
void RowStore::appendEngineRow(sqlite3_stmt* statement)
{
    rowids.append(sqlite3_column_int64(statement, 0));
    for (int column = 0; column < columnCount(); ++column) {
        const auto [kind, slot] = cellOf(sqlite3_column_value(statement, column + 1));
        changeable(column).append(kind, slot);
    }
}

void RowStore::appendRow(const RowStore& from, int fromRow)
{
    rowids.append(from.rowid(fromRow));
    for (int column = 0; column < columnCount(); ++column) {
        const auto [kind, slot] = cellOf(from, fromRow, column);
        changeable(column).append(kind, slot);
    }
}

void RowStore::replaceRow(int row, const RowStore& from, int fromRow)
{
    for (int column = 0; column < columnCount(); ++column) {
        const auto [kind, slot] = cellOf(from, fromRow, column);
        changeable(column).set(row, kind, slot);
    }
}

void RowStore::removeRow(int row)
{
    rowids.remove(row);
    for (int column = 0; column < columnCount(); ++column) {
        Column& cells = changeable(column);
        cells.kinds.erase(cells.kinds.begin() + row);
        if (size_t(row) < cells.places.size())
            cells.places.erase(cells.places.begin() + row);
    }
}

RowStore RowStore::reordered(const std::vector<int>& order) const
{
    // Arena and others are only ever appended to: the cells' places stay valid in both stores.
    RowStore result = *this;
    const auto count = qsizetype(order.size());
    for (qsizetype row = 0; row < count; ++row)
        result.rowids[row] = rowids.at(order[size_t(row)]);
    for (auto& column : result.columns) {
        const Column& from = *column;
        auto to = std::make_shared<Column>();
        to->kinds.reserve(from.kinds.size());
        for (const int fromRow : order)
            to->append(from.kinds[size_t(fromRow)], from.placeOf(fromRow));
        to->places.shrink_to_fit();
        column = std::move(to);
    }
    return result;
}

void RowStore::squeeze()
{
    rowids.squeeze();
    for (int column = 0; column < columnCount(); ++column) {
        Column& cells = changeable(column);
        cells.kinds.shrink_to_fit();
        cells.places.shrink_to_fit();
    }
}

qsizetype RowStore::memoryUse() const
{
    qsizetype total = rowids.capacity() * qsizetype(sizeof(qint64)) + arena->memoryUse() +
                      others.capacity() * qsizetype(sizeof(QVariant));
    for (const auto& column : columns)
        total += qsizetype(column->kinds.capacity() * sizeof(Kind) +
                           column->places.capacity() * sizeof(quint64));
    return total;
}

void RowStore::Column::append(Kind kind, quint64 place)
{
    kinds.push_back(kind);
    if (place != 0) {
        places.resize(kinds.size() - 1);
        places.push_back(place);
    }
}

void RowStore::Column::set(int row, Kind kind, quint64 place)
{
    kinds[size_t(row)] = kind;
    if (size_t(row) < places.size()) {
        places[size_t(row)] = place;
    } else if (place != 0) {
        places.resize(size_t(row));
        places.push_back(place);
    }
}

RowStore::Column& RowStore::changeable(int column)
{
    std::shared_ptr<Column>& cells = columns[size_t(column)];
    if (cells.use_count() > 1)
        cells = std::make_shared<Column>(*cells);
    return *cells;
}

std::pair<RowStore::Kind, quint64> RowStore::cellOf(const QVariant& value)
{
    if (!value.isValid())
        return {Kind::NoValue, 0};
    switch (value.typeId()) {
    case QMetaType::LongLong:
        return {Kind::Whole, quint64(value.toLongLong())};
    case QMetaType::Double:
        return {Kind::Real, std::bit_cast<quint64>(value.toDouble())};
    case QMetaType::QString: {
        if (value.isNull()) // as the engine's NULL reads
            return {Kind::Null, 0};
        const auto* text = static_cast<const QString*>(value.constData());
        const QByteArray utf8 = text->toUtf8();
        if (!text->isNull() && utf8.size() <= largestKeptInline && QString::fromUtf8(utf8) == *text)
            return {Kind::Text, keepBytes(utf8.constData(), utf8.size())};
        break;
    }
    case QMetaType::QByteArray: {
        const auto* bytes = static_cast<const QByteArray*>(value.constData());
        // Only a null byte array reads back from no bytes.
        if (!bytes->isEmpty() && bytes->size() <= largestKeptInline)
            return {Kind::Bytes, keepBytes(bytes->constData(), bytes->size())};
        break;
    }
    default:
        break;
    }
    return {Kind::Other, keepOther(value)};
}

std::pair<RowStore::Kind, quint64> RowStore::cellOf(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return {Kind::Whole, quint64(sqlite3_value_int64(value))};
    case SQLITE_FLOAT:
        return {Kind::Real, std::bit_cast<quint64>(sqlite3_value_double(value))};
    case SQLITE_NULL:
        return {Kind::Null, 0};
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
        const int size = sqlite3_value_bytes(value);
        if (size == 0)
            return {Kind::Other, keepOther(QByteArray())};
        if (size <= largestKeptInline)
            return {Kind::Bytes, keepBytes(bytes, size)};
        return {Kind::Other, keepOther(QByteArray(bytes, size))};
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const int size = sqlite3_value_bytes(value);
        if (size <= largestKeptInline)
            return {Kind::Text, keepBytes(text, size)};
        return {Kind::Other, keepOther(QString::fromUtf8(text, size))};
    }
    }
}

std::pair<RowStore::Kind, quint64> RowStore::cellOf(const RowStore& from, int fromRow, int column)
{
    const Column& cells = *from.columns[size_t(column)];
    const Kind kind = cells.kinds[size_t(fromRow)];
    const quint64 slot = cells.placeOf(fromRow);
    switch (kind) {
    case Kind::Text:
    case Kind::Bytes: {
        if (from.arena == arena)
            return {kind, slot};
        const QByteArrayView bytes = from.arena->at(slot);
        return {kind, keepBytes(bytes.data(), bytes.size())};
    }
    case Kind::Other:
        return {kind, keepOther(from.others.at(qsizetype(slot)))};
    default:
        return {kind, slot};
    }
}

quint64 RowStore::keepBytes(const char* bytes, qsizetype size)
{
    return arena->add(bytes, size);
}

quint64 RowStore::keepOther(const QVariant& value)
{
    others.append(value);
    return quint64(others.size() - 1);
}

} // namespace platform::db
