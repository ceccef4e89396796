#include "platform/database/RowStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <vector>

namespace platform::db {

namespace {

// Longer texts and byte arrays (rich text, pictures) are few: they keep their own QVariant.
constexpr qsizetype largestKeptInline = 64 * 1024;

// A place in the arena: the chunk and the offset in it, 20 bits; the size stands before the
// bytes, seven bits to a byte, so that the place of a text in the first chunks fits in 32 bits.
constexpr int offsetBits = 20;
constexpr quint64 offsetMask = (quint64(1) << offsetBits) - 1;
constexpr int sizeDigitBits = 7;
constexpr quint8 moreSizeDigits = 0x80;

qsizetype sizeDigitCount(qsizetype size)
{
    qsizetype count = 1;
    for (; size >= moreSizeDigits; size >>= sizeDigitBits)
        ++count;
    return count;
}
constexpr qsizetype firstChunkSize = 4 * 1024;
constexpr qsizetype largestChunkSize = qsizetype(1) << offsetBits;

constexpr double decimalScale = 10000.0;

// A whole number as a place: small numbers of either sign give small places.
quint64 zigzag(qint64 number)
{
    return (quint64(number) << 1) ^ (number < 0 ? ~quint64(0) : 0);
}

qint64 unzigzag(quint64 place)
{
    return qint64(place >> 1) ^ -qint64(place & 1);
}

// The place of a real number that is a whole number of ten-thousandths reading back to the
// same bits, within what fits in 32 bits; none for any other number.
std::optional<quint64> tenThousandthsPlace(double number)
{
    const double scaled = std::nearbyint(number * decimalScale);
    if (!(std::abs(scaled) < double(std::numeric_limits<qint32>::max())))
        return std::nullopt;
    const auto tenThousandths = qint64(scaled);
    if (std::bit_cast<quint64>(double(tenThousandths) / decimalScale) !=
        std::bit_cast<quint64>(number))
        return std::nullopt;
    return zigzag(tenThousandths);
}

} // namespace

// Bytes kept back to back in chunks that never move; a chunk is never larger than an offset can
// reach, and grows from small, so a store of one row costs little.
class RowStore::TextArena {
  public:
    quint64 add(const char* bytes, qsizetype size)
    {
        const qsizetype needed = sizeDigitCount(size) + size;
        if (chunks.empty() || chunks.back().size - chunks.back().used < needed) {
            const qsizetype next = chunks.empty()
                                       ? firstChunkSize
                                       : std::min(chunks.back().size * 2, largestChunkSize);
            const qsizetype chunkSize = std::max(next, needed);
            chunks.push_back(
                Chunk{Bytes(static_cast<char*>(std::malloc(size_t(chunkSize)))), chunkSize, 0});
            if (!chunks.back().bytes)
                throw std::bad_alloc();
        }
        Chunk& chunk = chunks.back();
        const quint64 place = (quint64(chunks.size() - 1) << offsetBits) | quint64(chunk.used);
        char* to = chunk.bytes.get() + chunk.used;
        qsizetype rest = size;
        for (; rest >= moreSizeDigits; rest >>= sizeDigitBits)
            *to++ = char(moreSizeDigits | (rest & (moreSizeDigits - 1)));
        *to++ = char(rest);
        std::memcpy(to, bytes, size_t(size));
        chunk.used += needed;
        return place;
    }

    const char* start(quint64 place) const
    {
        return chunks[place >> offsetBits].bytes.get() + (place & offsetMask);
    }

    QByteArrayView at(quint64 place) const
    {
        const char* from = start(place);
        qsizetype size = 0;
        for (int shift = 0;; shift += sizeDigitBits) {
            const auto digit = quint8(*from++);
            size |= qsizetype(digit & (moreSizeDigits - 1)) << shift;
            if (!(digit & moreSizeDigits))
                break;
        }
        return {from, size};
    }

    // Gives back the last chunk's room past its bytes: the chunk keeps its place and its bytes,
    // so every place handed out stays valid.
    void squeeze()
    {
        if (chunks.empty() || chunks.back().used == 0 || chunks.back().used == chunks.back().size)
            return;
        Chunk& last = chunks.back();
        if (void* fitted = std::realloc(last.bytes.get(), size_t(last.used))) {
            (void)last.bytes.release();
            last.bytes.reset(static_cast<char*>(fitted));
            last.size = last.used;
        }
    }

    qsizetype memoryUse() const
    {
        qsizetype total = 0;
        for (const Chunk& chunk : chunks)
            total += chunk.size;
        return total;
    }

  private:
    struct FreeBytes {
        void operator()(char* bytes) const { std::free(bytes); }
    };
    using Bytes = std::unique_ptr<char, FreeBytes>;
    struct Chunk {
        Bytes bytes;
        qsizetype size;
        qsizetype used;
    };
    std::vector<Chunk> chunks;
};

inline quint64 RowStore::Column::placeOf(int row) const
{
    if (size_t(row) >= placeCount())
        return 0;
    return wide ? widePlaces[size_t(row)] : narrowPlaces[size_t(row)];
}

// Asked for each cell a read appends: most columns keep no tags.
inline quint8 RowStore::Column::tagOf(Kind kind, quint64 place, const TextArena& texts) const
{
    return tagger && kind == Kind::Text ? tagger(texts.at(place)) : 0;
}

quint64 RowStore::newCellSpace()
{
    static std::atomic<quint64> last = 0;
    return ++last;
}

RowStore::RowStore(int columnCount) : arena(std::make_shared<TextArena>())
{
    columns.reserve(size_t(columnCount));
    for (int column = 0; column < columnCount; ++column)
        columns.push_back(std::make_shared<Column>());
}

int RowStore::rowOf(qint64 rowid) const
{
    const size_t row = rowids.indexOf(rowid);
    return row == rowids.size() ? -1 : int(row);
}

std::vector<int> RowStore::rowsOf(const QList<qint64>& wanted) const
{
    std::vector<qint64> sought(wanted.cbegin(), wanted.cend());
    std::sort(sought.begin(), sought.end());
    sought.erase(std::unique(sought.begin(), sought.end()), sought.end());
    const std::vector<size_t> places = rowids.placesOf(sought);
    return {places.cbegin(), places.cend()};
}

QVariant RowStore::value(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    const Column& cells = *columns[size_t(column)];
    const int cell = cellRow(row);
    const quint64 slot = cells.placeOf(cell);
    switch (cells.kindOf(cell)) {
    case Kind::NoValue:
        return {};
    case Kind::Null:
        return QVariant(QMetaType::fromType<QString>());
    case Kind::Whole:
        return qint64(slot);
    case Kind::Real:
        return std::bit_cast<double>(slot);
    case Kind::Decimal:
        return double(unzigzag(slot)) / decimalScale;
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

std::optional<QByteArrayView> RowStore::textAt(int row, int column) const
{
    if (const auto place = placeOfKind(row, column, Kind::Text))
        return arena->at(*place);
    return std::nullopt;
}

std::optional<std::vector<int>>
RowStore::textRowsWhere(int column, const std::function<bool(QByteArrayView)>& keep) const
{
    const Column& cells = *columns[size_t(column)];
    std::vector<int> rows;
    // Walked by row, through the order when there is one, so that the rows come out ascending.
    // The texts lie apart in the arena, among the other columns' texts: the one some rows ahead
    // is asked for early, so that the walk does not wait on memory for each.
    constexpr int ahead = 32;
    for (int row = 0; row < rowCount(); ++row) {
        if (row + ahead < rowCount()) {
            const int coming = cellRow(row + ahead);
            if (cells.kindOf(coming) == Kind::Text)
                __builtin_prefetch(arena->start(cells.placeOf(coming)));
        }
        const int cell = cellRow(row);
        switch (cells.kindOf(cell)) {
        case Kind::Text:
            if (keep(arena->at(cells.placeOf(cell))))
                rows.push_back(row);
            break;
        case Kind::NoValue:
        case Kind::Null:
            break;
        default:
            return std::nullopt;
        }
    }
    return rows;
}

std::optional<std::vector<int>>
RowStore::taggedTextRowsWhere(int column, TextTag tagOf, quint8 wanted,
                              const std::function<bool(QByteArrayView)>& keep) const
{
    const Column& cells = *columns[size_t(column)];
    cells.tagAll(tagOf, *arena);
    // The texts are read by cell, those of rows taken out too, and only the cells kept are
    // turned into rows: most of a tag's texts are other items'.
    std::vector<int> kept;
    std::vector<int> notTexts;
    for (const int cell : cells.cellsToRead(wanted)) {
        if (cells.kindOf(cell) != Kind::Text)
            notTexts.push_back(cell);
        else if (keep(arena->at(cells.placeOf(cell))))
            kept.push_back(cell);
    }
    if (!rowsOfCells(std::move(notTexts)).empty())
        return std::nullopt;
    return rowsOfCells(std::move(kept));
}

std::vector<int> RowStore::rowsOfCells(std::vector<int> cells) const
{
    if (storedAt.empty() || cells.empty())
        return cells;
    // A few cells are found by their values, many by marking them.
    if (constexpr size_t few = 16; cells.size() <= few) {
        const std::vector<size_t> rows = storedAt.placesOf(cells);
        return {rows.cbegin(), rows.cend()};
    }
    std::vector<bool> wanted(cellRows);
    for (const int cell : cells)
        wanted[size_t(cell)] = true;
    std::vector<int> rows;
    storedAt.forEachRun([&](size_t first, const int* run, size_t count) {
        for (size_t row = 0; row < count; ++row)
            if (wanted[size_t(run[row])])
                rows.push_back(int(first + row));
    });
    return rows;
}

std::optional<qint64> RowStore::tenThousandthsAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return std::nullopt;
    const Column& cells = *columns[size_t(column)];
    const int cell = cellRow(row);
    switch (cells.kindOf(cell)) {
    case Kind::Decimal:
        return unzigzag(cells.placeOf(cell));
    case Kind::Whole: {
        // Ten thousand times a whole number of this size is exact, in a double too.
        const auto whole = qint64(cells.placeOf(cell));
        if (whole >= std::numeric_limits<qint32>::min() &&
            whole <= std::numeric_limits<qint32>::max())
            return whole * qint64(decimalScale);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<quint64> RowStore::placeOfKind(int row, int column, Kind kind) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return std::nullopt;
    const Column& cells = *columns[size_t(column)];
    const int cell = cellRow(row);
    if (cells.kindOf(cell) != kind)
        return std::nullopt;
    return cells.placeOf(cell);
}

void RowStore::setValue(int row, int column, const QVariant& value)
{
    setCell(row, column, cellOf(value));
}

bool RowStore::hasValue(int row, int column) const
{
    return row >= 0 && row < rowCount() && column >= 0 && column < columnCount() &&
           columns[size_t(column)]->kindOf(cellRow(row)) != Kind::NoValue;
}

void RowStore::addColumns(int count)
{
    for (int added = 0; added < count; ++added)
        columns.push_back(std::make_shared<Column>(cellRows));
}

// The row's cells go at the columns' end.
void RowStore::appendRowid(qint64 rowid)
{
    rowids.push_back(rowid);
    if (!storedAt.empty())
        storedAt.push_back(int(cellRows));
    ++cellRows;
}

void RowStore::appendRow(qint64 rowid, const QVariantList& values)
{
    appendRowid(rowid);
    for (int column = 0; column < columnCount(); ++column) {
        appendCell(column, column < values.size() ? cellOf(values.at(column))
                                                  : std::pair{Kind::NoValue, 0ULL});
    }
}

// The engine's own value of each cell, read under one lock of the connection where each of
// sqlite3_column_type, _int64, _text and _bytes takes and gives it back: reading the unprotected
// value is safe because a connection is only ever used by the thread that opened it.
void RowStore::appendEngineRow(sqlite3_stmt* statement)
{
    appendRowid(sqlite3_column_int64(statement, 0));
    for (int column = 0; column < columnCount(); ++column) {
        appendCell(column, cellOf(sqlite3_column_value(statement, column + 1)));
    }
}

void RowStore::appendRow(const RowStore& from, int fromRow)
{
    appendRowid(from.rowid(fromRow));
    for (int column = 0; column < columnCount(); ++column)
        appendCell(column, cellOf(from, fromRow, column));
}

void RowStore::replaceRow(int row, const RowStore& from, int fromRow)
{
    for (int column = 0; column < columnCount(); ++column)
        setCell(row, column, cellOf(from, fromRow, column));
}

void RowStore::appendCell(int column, std::pair<Kind, quint64> value)
{
    Column& cells = changeable(column);
    cells.append(value.first, value.second, cells.tagOf(value.first, value.second, *arena));
}

void RowStore::setCell(int row, int column, std::pair<Kind, quint64> value)
{
    Column& cells = changeable(column);
    cells.set(cellRow(row), value.first, value.second,
              cells.tagOf(value.first, value.second, *arena));
}

void RowStore::compact()
{
    const auto from = arena;
    const QVariantList othersBefore = others;
    arena = std::make_shared<TextArena>();
    others.clear();
    const auto kept = [&](Kind kind, quint64 place) {
        if (kind != Kind::Other) {
            const QByteArrayView bytes = from->at(place);
            return keepBytes(bytes.data(), bytes.size());
        }
        return keepOther(othersBefore.at(qsizetype(place)));
    };
    for (auto& column : columns) {
        auto cells = std::make_shared<Column>(column->gathered(storedAt));
        cells->movePlaces(kept);
        column = std::move(cells);
    }
    storedAt = {};
    cellRows = rowids.size();
    cellSpace = newCellSpace();
    takenOutCells = {};
}

void RowStore::squeeze()
{
    if (cellRows > rowids.size())
        compact();
    rowids.shrink_to_fit();
    storedAt.shrink_to_fit();
    arena->squeeze();
    for (int column = 0; column < columnCount(); ++column)
        changeable(column).squeeze();
}

qsizetype RowStore::memoryUse() const
{
    qsizetype total =
        qsizetype(rowids.capacity() * sizeof(qint64) + storedAt.capacity() * sizeof(int) +
                  takenOutCells.capacity() * sizeof(int)) +
        arena->memoryUse() + others.capacity() * qsizetype(sizeof(QVariant));
    for (const auto& column : columns)
        total += column->memoryUse();
    return total;
}

void RowStore::Column::append(Kind kind, quint64 place, quint8 tag)
{
    if (cellCount == 0)
        uniformKind = kind;
    ++cellCount;
    if (!kinds.empty() || kind != uniformKind)
        setKind(cellCount - 1, kind);
    if (place != 0)
        setPlace(cellCount - 1, place);
    if (tagger)
        tags.push_back(tag);
}

void RowStore::Column::set(int row, Kind kind, quint64 place, quint8 tag)
{
    setKind(size_t(row), kind);
    setPlaceOf(size_t(row), place);
    if (tagger)
        tags[size_t(row)] = tag;
}

std::vector<int> RowStore::Column::cellsToRead(quint8 wanted) const
{
    std::vector<int> cells;
    tags.forEachRun([&](size_t first, const quint8* run, size_t count) {
        if (kinds.empty()) {
            if (uniformKind == Kind::Text) {
                for (size_t cell = 0; cell < count; ++cell)
                    if (run[cell] == wanted)
                        cells.push_back(int(first + cell));
            } else if (uniformKind != Kind::Null && uniformKind != Kind::NoValue) {
                for (size_t cell = 0; cell < count; ++cell)
                    cells.push_back(int(first + cell));
            }
            return;
        }
        for (size_t cell = 0; cell < count; ++cell) {
            const Kind kind = kinds[first + cell];
            if (kind == Kind::Text ? run[cell] == wanted
                                   : kind != Kind::Null && kind != Kind::NoValue)
                cells.push_back(int(first + cell));
        }
    });
    return cells;
}

void RowStore::Column::tagAll(TextTag by, const TextArena& texts) const
{
    if (tagger == by)
        return;
    // By cell, as the texts were mostly kept: the walk reads the arena from its start on.
    tagger = by;
    tags = {};
    for (size_t cell = 0; cell < cellCount; ++cell)
        tags.push_back(tagOf(kindOf(int(cell)), placeOf(int(cell)), texts));
}

void RowStore::Column::remove(const std::vector<size_t>& ascending)
{
    if (!kinds.empty())
        kinds.erase(ascending);
    if (tagger)
        tags.erase(ascending);
    cellCount -= ascending.size();
    // Rows past the places' end hold no place to take out.
    const std::vector<size_t> placed(
        ascending.begin(), std::lower_bound(ascending.begin(), ascending.end(), placeCount()));
    if (wide)
        widePlaces.erase(placed);
    else
        narrowPlaces.erase(placed);
}

RowStore::Column RowStore::Column::gathered(const BlockList<int>& rows) const
{
    // Each list gathered on its own: a column of one kind keeps none, and one whose cells are
    // all empty, zero or NULL keeps no places.
    Column result(rows.size());
    result.uniformKind = uniformKind;
    if (!kinds.empty())
        result.kinds.appendGathered(kinds, rows);
    result.tagger = tagger;
    if (tagger)
        result.tags.appendGathered(tags, rows);
    if (placeCount() > 0) {
        result.wide = wide;
        // Cells past the places' end hold 0, as a gathered index past the end reads.
        if (wide)
            result.widePlaces.appendGathered(widePlaces, rows);
        else
            result.narrowPlaces.appendGathered(narrowPlaces, rows);
        size_t end = result.cellCount;
        while (end > 0 && result.placeOf(int(end - 1)) == 0)
            --end;
        result.resizePlaces(end);
    }
    result.squeeze();
    return result;
}

void RowStore::Column::movePlaces(const std::function<quint64(Kind, quint64)>& moved)
{
    const auto keptApart = [](Kind kind) {
        return kind == Kind::Text || kind == Kind::Bytes || kind == Kind::Other;
    };
    if (kinds.empty() && !keptApart(uniformKind))
        return;
    for (int row = 0; row < int(cellCount); ++row) {
        const Kind kind = kindOf(row);
        if (keptApart(kind))
            setPlaceOf(size_t(row), moved(kind, placeOf(row)));
    }
}

void RowStore::Column::squeeze()
{
    kinds.shrink_to_fit();
    tags.shrink_to_fit();
    narrowPlaces.shrink_to_fit();
    widePlaces.shrink_to_fit();
}

qsizetype RowStore::Column::memoryUse() const
{
    return qsizetype(kinds.capacity() * sizeof(Kind) + tags.capacity() +
                     narrowPlaces.capacity() * sizeof(quint32) +
                     widePlaces.capacity() * sizeof(quint64));
}

void RowStore::Column::setKind(size_t row, Kind kind)
{
    if (kinds.empty()) {
        if (kind == uniformKind)
            return;
        for (size_t cell = 0; cell < cellCount; ++cell)
            kinds.push_back(uniformKind);
    } else if (row == kinds.size()) {
        kinds.push_back(kind);
        return;
    }
    kinds[row] = kind;
}

void RowStore::Column::resizePlaces(size_t count)
{
    if (wide)
        widePlaces.resize(count);
    else
        narrowPlaces.resize(count);
}

void RowStore::Column::setPlaceOf(size_t row, quint64 place)
{
    if (row < placeCount() || place != 0)
        setPlace(row, place);
}

void RowStore::Column::setPlace(size_t row, quint64 place)
{
    // A read appends its cells one by one, most of them the next place of a narrow column.
    if (!wide && row == narrowPlaces.size() && place <= std::numeric_limits<quint32>::max()) {
        narrowPlaces.push_back(quint32(place));
        return;
    }
    setPlaceAnywhere(row, place);
}

void RowStore::Column::setPlaceAnywhere(size_t row, quint64 place)
{
    if (!wide && place > std::numeric_limits<quint32>::max()) {
        for (size_t cell = 0; cell < narrowPlaces.size(); ++cell)
            widePlaces.push_back(narrowPlaces[cell]);
        narrowPlaces = {};
        wide = true;
    }
    if (row >= placeCount())
        resizePlaces(row + 1);
    if (wide)
        widePlaces[row] = place;
    else
        narrowPlaces[row] = quint32(place);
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
        return cellOfReal(value.toDouble());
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

std::pair<RowStore::Kind, quint64> RowStore::cellOfReal(double number)
{
    if (const std::optional<quint64> place = tenThousandthsPlace(number))
        return {Kind::Decimal, *place};
    return {Kind::Real, std::bit_cast<quint64>(number)};
}

std::pair<RowStore::Kind, quint64> RowStore::cellOf(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return {Kind::Whole, quint64(sqlite3_value_int64(value))};
    case SQLITE_FLOAT:
        return cellOfReal(sqlite3_value_double(value));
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
    const int cell = from.cellRow(fromRow);
    const Kind kind = cells.kindOf(cell);
    const quint64 slot = cells.placeOf(cell);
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
