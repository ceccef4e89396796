#include "contracts/ContractIndex.h"

#include "platform/database/DataControl.h"
#include "platform/database/Database.h"
#include "platform/database/FoldedText.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace contracts {

namespace {

using platform::db::eachFoldedPoint;
using platform::db::foldedPoint;

// Calls `take` with each code point of the bytes folded on its own, as long as they are UTF-8
// that a QString reads back point for point; false at the first byte where they are not (some
// points taken already). A byte order mark is left to QString too.
template <typename Take> bool eachFoldedUtf8Point(QByteArrayView bytes, Take take)
{
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const auto lead = uchar(bytes[i]);
        if (lead < 0x80) {
            take(foldedPoint(lead));
            ++i;
            continue;
        }
        int following = 0;
        char32_t point = 0;
        char32_t least = 0;
        if ((lead & 0xE0) == 0xC0) {
            following = 1, point = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            following = 2, point = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            following = 3, point = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (i + following >= size)
            return false;
        for (int k = 1; k <= following; ++k) {
            const auto next = uchar(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (next & 0x3F);
        }
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF) ||
            point == 0xFEFF)
            return false;
        take(foldedPoint(point));
        i += following + 1;
    }
    return true;
}

// Company and number folded and kept apart (64-bit FNV-1a), hashed without copying either text.
class KeyHash {
  public:
    void take(char32_t point) { hash = (hash ^ point) * 1099511628211ULL; }
    void takeText(QStringView text)
    {
        eachFoldedPoint(text, [this](char32_t point) { take(point); });
    }
    bool takeUtf8(QByteArrayView text)
    {
        return eachFoldedUtf8Point(text, [this](char32_t point) { take(point); });
    }
    void endCompany() { take(0x110000); } // past every code point
    size_t value() const { return hash; }

  private:
    size_t hash = 14695981039346656037ULL;
};

size_t keyHash(QStringView company, QStringView number)
{
    KeyHash hash;
    hash.takeText(company);
    hash.endCompany();
    hash.takeText(number);
    return hash.value();
}

// A cell's text into the hash, read from its stored UTF-8 without making a QString where it
// can (`value` reads the cell when it cannot); false when the cell holds no value.
template <typename Value>
bool takeCell(KeyHash& hash, std::optional<QByteArrayView> bytes, Value value)
{
    if (bytes) {
        KeyHash read = hash;
        if (read.takeUtf8(*bytes)) {
            hash = read;
            return true;
        }
    }
    const QVariant held = value();
    if (held.isNull())
        return false;
    hash.takeText(held.toString());
    return true;
}

// The key of a row from its company and number cells: nothing when either holds no value.
template <typename Value>
std::optional<size_t> rowKey(std::optional<QByteArrayView> company,
                             std::optional<QByteArrayView> number, Value valueOf)
{
    KeyHash hash;
    if (!takeCell(hash, company, [&] { return valueOf(0); }))
        return std::nullopt;
    hash.endCompany();
    if (!takeCell(hash, number, [&] { return valueOf(1); }))
        return std::nullopt;
    return hash.value();
}

// The engine's text as a cell reads it (a NULL as no value).
QVariant textValue(std::optional<QByteArrayView> bytes)
{
    return bytes ? QVariant(QString::fromUtf8(*bytes)) : QVariant();
}

bool sameFolded(QStringView a, QStringView b)
{
    QList<char32_t> folded;
    eachFoldedPoint(a, [&folded](char32_t point) { folded.append(point); });
    qsizetype at = 0;
    bool same = true;
    eachFoldedPoint(b, [&](char32_t point) {
        same = same && at < folded.size() && folded[at] == point;
        ++at;
    });
    return same && at == folded.size();
}

} // namespace

ContractIndex::ContractIndex(const platform::db::DataControl& rows)
    : control(&rows), companyColumn(rows.fieldIndex(QStringLiteral("empresa"))),
      numberColumn(rows.fieldIndex(QStringLiteral("nrcontr")))
{
    if (companyColumn < 0 || numberColumn < 0)
        return;
    rowsByKey.reserve(size_t(rows.recordCount()));
    for (int row = 0; row < rows.recordCount(); ++row) {
        if (rows.isAddingNew() && row == rows.position())
            continue;
        const int columns[] = {companyColumn, numberColumn};
        if (const std::optional<size_t> key =
                rowKey(rows.textAt(row, companyColumn), rows.textAt(row, numberColumn),
                       [&](int cell) { return rows.valueAt(row, columns[cell]); }))
            rowsByKey.emplace_back(*key, row);
    }
    std::sort(rowsByKey.begin(), rowsByKey.end());
}

QList<int> ContractIndex::rowsOf(const QString& company, const QString& number) const
{
    QList<int> found;
    const size_t hash = keyHash(company, number);
    auto entry = std::lower_bound(rowsByKey.begin(), rowsByKey.end(), std::pair{hash, 0});
    for (; entry != rowsByKey.end() && entry->first == hash; ++entry) {
        if (belongsTo(entry->second, company, number))
            found.append(entry->second);
    }
    return found;
}

// Two keys may share a hash: each row found by it is checked against the key itself.
bool ContractIndex::belongsTo(int row, QStringView company, QStringView number) const
{
    return sameFolded(control->valueAt(row, companyColumn).toString(), company) &&
           sameFolded(control->valueAt(row, numberColumn).toString(), number);
}

std::optional<StoredContractIndex> StoredContractIndex::read(platform::db::Database& file,
                                                             const QString& table)
{
    // As the file's text matching reads them: numbers as their text. The keys are hashed as
    // the rows come, none kept.
    StoredContractIndex index;
    const bool read = file.eachTextRow(
        QStringLiteral("SELECT rowid, CAST(\"empresa\" AS TEXT), CAST(\"nrcontr\" AS TEXT) "
                       "FROM %1")
            .arg(platform::db::quoted(table)),
        {}, [&index](qint64 rowid, const platform::db::Database::TextCells& cells) {
            if (const std::optional<size_t> key = rowKey(
                    cells[0], cells[1], [&cells](int cell) { return textValue(cells[cell]); }))
                index.rowidsByKey.emplace_back(*key, rowid);
        });
    if (!read)
        return std::nullopt;
    std::sort(index.rowidsByKey.begin(), index.rowidsByKey.end());
    return index;
}

QList<qint64> StoredContractIndex::rowidsOf(const QString& company, const QString& number) const
{
    QList<qint64> found;
    const size_t hash = keyHash(company, number);
    auto entry = std::lower_bound(rowidsByKey.begin(), rowidsByKey.end(),
                                  std::pair{hash, std::numeric_limits<qint64>::min()});
    for (; entry != rowidsByKey.end() && entry->first == hash; ++entry)
        found.append(entry->second);
    return found;
}

} // namespace contracts
