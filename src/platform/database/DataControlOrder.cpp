#include "platform/database/DataControl.h"

#include "platform/database/DataControlState.h"
#include "platform/database/TextMatch.h"

#include <QHash>

#include <algorithm>
#include <deque>
#include <numeric>
#include <utility>

// A data control's rows put in order in memory, and the rows added since taken to their places.
namespace platform::db {

namespace {

// A value's place: empty ones first, then texts by their letters, then the Portuguese way.
struct OrderKey {
    bool empty;
    std::u32string letters;
    QString text;
};

// Nothing for a value neither text nor empty, whose order across types the engine decides.
std::optional<OrderKey> orderKeyOf(const QVariant& value)
{
    if (value.isNull())
        return OrderKey{true, {}, {}};
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString();
    return OrderKey{false, portugueseSortKey(text), text};
}

// Below, at or above zero as `a` sorts before, with or after `b`.
int compareKeys(const OrderKey& a, const OrderKey& b)
{
    if (a.empty != b.empty)
        return a.empty ? -1 : 1;
    if (a.letters != b.letters)
        return a.letters < b.letters ? -1 : 1;
    return a.text == b.text ? 0 : comparePortuguese(a.text, b.text);
}

// The place of each row's value of `column` among the column's values in the order of
// compareKeys(), equal values sharing one: rows then compare by these, and a text many rows hold
// is keyed once. Nothing when a value is neither text nor empty.
std::optional<std::vector<int>> valueRanks(const RowStore& rows, int column)
{
    std::vector<OrderKey> keys{OrderKey{true, {}, {}}}; // each distinct value, the empty one first
    QHash<QByteArrayView, int> keyOfText;
    std::deque<QByteArray> textsNotKept; // the bytes of texts the store keeps in another form
    std::vector<int> keyOfRow(size_t(rows.rowCount()));
    for (int row = 0; row < rows.rowCount(); ++row) {
        std::optional<QByteArrayView> text = rows.textAt(row, column);
        if (!text) {
            const QVariant value = rows.value(row, column);
            if (value.isNull())
                continue; // the empty key
            if (value.typeId() != QMetaType::QString)
                return std::nullopt;
            text = textsNotKept.emplace_back(value.toString().toUtf8());
        }
        const auto found = keyOfText.constFind(*text);
        if (found != keyOfText.cend()) {
            keyOfRow[size_t(row)] = *found;
            continue;
        }
        keyOfRow[size_t(row)] = int(keys.size());
        keyOfText.insert(*text, int(keys.size()));
        const QString shown = QString::fromUtf8(*text);
        keys.push_back(OrderKey{false, portugueseSortKey(shown), shown});
    }
    std::vector<int> sorted(keys.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::sort(sorted.begin(), sorted.end(), [&keys](int left, int right) {
        return compareKeys(keys[size_t(left)], keys[size_t(right)]) < 0;
    });
    std::vector<int> rankOfKey(keys.size());
    int rank = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (i > 0 && compareKeys(keys[size_t(sorted[i - 1])], keys[size_t(sorted[i])]) != 0)
            ++rank;
        rankOfKey[size_t(sorted[i])] = rank;
    }
    for (int& key : keyOfRow)
        key = rankOfKey[size_t(key)];
    return keyOfRow;
}

// Each row at its rowid's place in the rowids' span, -1 where no row has that rowid: a table's
// rowids fill their span closely, so rows are found by rowid without a sort or a hash.
struct RowidSpan {
    qint64 least = 0;
    std::vector<int> rowAt;

    int* place(qint64 rowid)
    {
        const quint64 offset = quint64(rowid) - quint64(least);
        return offset < rowAt.size() ? &rowAt[size_t(offset)] : nullptr;
    }
};

// Nothing when the rowids spread far wider than the rows or repeat.
std::optional<RowidSpan> spanOfRowids(const RowStore& rows)
{
    if (rows.rowCount() == 0)
        return RowidSpan{};
    qint64 least = rows.rowid(0);
    qint64 most = least;
    for (int row = 1; row < rows.rowCount(); ++row) {
        least = std::min(least, rows.rowid(row));
        most = std::max(most, rows.rowid(row));
    }
    const quint64 gap = quint64(most) - quint64(least);
    if (gap >= 4 * quint64(rows.rowCount()))
        return std::nullopt;
    RowidSpan span{least, std::vector<int>(size_t(gap) + 1, -1)};
    for (int row = 0; row < rows.rowCount(); ++row) {
        int* place = span.place(rows.rowid(row));
        if (*place >= 0)
            return std::nullopt;
        *place = row;
    }
    return span;
}

// The rows in the order of their rowids; nothing as spanOfRowids().
std::optional<std::vector<int>> rowsByRowid(const RowStore& rows)
{
    const std::optional<RowidSpan> span = spanOfRowids(rows);
    if (!span)
        return std::nullopt;
    std::vector<int> order;
    order.reserve(size_t(rows.rowCount()));
    for (const int row : span->rowAt) {
        if (row >= 0)
            order.push_back(row);
    }
    return order;
}

// A row added to rows in order, and the place it takes among them all.
struct AddedPlace {
    int row;
    int place;
};

// The places of the rows from `placed` on among the rows before it (in the order of `columns`,
// as a read gives it) once all are in, by place; nothing when a value is neither text nor empty.
std::optional<std::vector<AddedPlace>> tailPlaces(const RowStore& rows, const QList<int>& columns,
                                                  int placed)
{
    const auto keysOf = [&](int row) -> std::optional<std::vector<OrderKey>> {
        std::vector<OrderKey> keys;
        for (const int column : columns) {
            std::optional<OrderKey> key = orderKeyOf(rows.value(row, column));
            if (!key)
                return std::nullopt;
            keys.push_back(std::move(*key));
        }
        return keys;
    };
    struct Added {
        int row;
        std::vector<OrderKey> keys;
        int placedBefore; // the placed rows that sort before it
    };
    const auto before = [&](const Added& one, int row, const std::vector<OrderKey>& keys) {
        for (size_t field = 0; field < keys.size(); ++field) {
            if (const int order = compareKeys(one.keys[field], keys[field]))
                return order < 0;
        }
        return rows.rowid(one.row) < rows.rowid(row);
    };
    std::vector<Added> found;
    for (int row = placed; row < rows.rowCount(); ++row) {
        std::optional<std::vector<OrderKey>> keys = keysOf(row);
        if (!keys)
            return std::nullopt;
        Added one{row, std::move(*keys), 0};
        int after = placed;
        while (one.placedBefore < after) {
            const int middle = one.placedBefore + (after - one.placedBefore) / 2;
            const std::optional<std::vector<OrderKey>> probe = keysOf(middle);
            if (!probe)
                return std::nullopt;
            if (before(one, middle, *probe))
                after = middle;
            else
                one.placedBefore = middle + 1;
        }
        found.push_back(std::move(one));
    }
    std::sort(found.begin(), found.end(), [&](const Added& left, const Added& right) {
        return before(left, right.row, right.keys);
    });
    std::vector<AddedPlace> places;
    for (const Added& one : found)
        places.push_back({one.row, one.placedBefore + int(places.size())});
    return places;
}

// The rows to the places tailPlaces() gives them.
void placeTail(RowStore& rows, const std::vector<AddedPlace>& places)
{
    std::vector<size_t> sources;
    std::vector<size_t> targets;
    for (const AddedPlace& one : places) {
        sources.push_back(size_t(one.row));
        targets.push_back(size_t(one.place));
    }
    rows.placeTail(sources, targets);
}

} // namespace

std::optional<QStringList> wholeTableOrder(const QString& clause, const QVariantList& params)
{
    if (!params.isEmpty())
        return std::nullopt;
    if (clause == storedOrder)
        return QStringList();
    return orderFieldsOf(clause);
}

bool DataControl::refreshInPlace()
{
    if (!update())
        return false;
    return (state->order && placeAdded()) || refresh();
}

bool DataControl::setOrder(const QStringList& fields)
{
    if (!update())
        return false;
    if (state->order == fields && placeAdded())
        return true;
    const QString clause = fields.isEmpty() ? storedOrder : orderClause(fields);
    std::optional<RowStore> ordered;
    if (holdsWholeTable()) {
        ordered = rowsInKeptOrder(fields);
        if (!ordered) {
            if (const std::optional<std::vector<int>> order = rowsInOrder(fields))
                ordered = state->rows.reordered(*order);
        }
    }
    if (!ordered)
        return setQuery(state->table, clause);
    takeRecordSource(state->table, clause, {}, state->fields, std::move(*ordered), true,
                     std::nullopt, std::vector<int>());
    return true;
}

// The columns of `fields`; nothing when one is missing.
std::optional<QList<int>> DataControl::orderColumns(const QStringList& fields) const
{
    QList<int> columns;
    for (const QString& field : fields) {
        columns.append(fieldIndex(field));
        if (columns.back() < 0)
            return std::nullopt;
    }
    return columns;
}

// The rows in the order of `fields` they were last in, which is given up: the rows still held
// keep their places in it, the rows added since take theirs as placeAdded() gives them. Nothing
// when no such order is kept, or so many were added that a sort costs less.
std::optional<RowStore> DataControl::rowsInKeptOrder(const QStringList& fields)
{
    if (!state->kept || state->kept->fields != fields)
        return std::nullopt;
    const std::optional<QList<int>> columns = orderColumns(fields);
    KeptOrder kept = *std::exchange(state->kept, std::nullopt);
    int added = 0;
    std::optional<RowStore> rows = state->rows.inOrder(std::move(kept.rows), &added);
    if (!columns || !rows)
        return std::nullopt;
    const int placed = rows->rowCount() - added;
    if (added > placed / 16 + 16)
        return std::nullopt;
    const std::optional<std::vector<AddedPlace>> places = tailPlaces(*rows, *columns, placed);
    if (!places)
        return std::nullopt;
    placeTail(*rows, *places);
    return rows;
}

// The rows' places in the order of `fields`; nothing when a field is missing or a value is
// neither text nor empty, whose order across types the engine decides.
std::optional<std::vector<int>> DataControl::rowsInOrder(const QStringList& fields) const
{
    const std::optional<QList<int>> columns = orderColumns(fields);
    if (!columns)
        return std::nullopt;
    std::vector<std::vector<int>> ranks; // field by field, one per row
    for (const int column : *columns) {
        std::optional<std::vector<int>> ranked = valueRanks(state->rows, column);
        if (!ranked)
            return std::nullopt;
        ranks.push_back(std::move(*ranked));
    }
    if (ranks.empty()) {
        if (std::optional<std::vector<int>> stored = rowsByRowid(state->rows))
            return stored;
    }
    const int count = state->count();
    std::vector<qint64> rowids(static_cast<size_t>(count)); // side by side for the sort
    for (int row = 0; row < count; ++row)
        rowids[size_t(row)] = state->rows.rowid(row);
    const auto before = [&](int left, int right) {
        for (const std::vector<int>& field : ranks) {
            if (field[size_t(left)] != field[size_t(right)])
                return field[size_t(left)] < field[size_t(right)];
        }
        return rowids[size_t(left)] < rowids[size_t(right)];
    };
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    // Rows just appended to rows in order go to their places; anything else is sorted whole.
    const auto unplaced = std::is_sorted_until(order.begin(), order.end(), before);
    if (std::is_sorted(unplaced, order.end(), before))
        std::inplace_merge(order.begin(), unplaced, order.end(), before);
    else
        std::sort(order.begin(), order.end(), before);
    return order;
}

// The rows added since the rows were put in order taken to their places, announced as the rows
// read again when any moves, at the first row; false, changing nothing, when their places cannot
// be told.
bool DataControl::placeAdded()
{
    const std::optional<QList<int>> columns = orderColumns(*state->order);
    if (!columns)
        return false;
    const std::optional<std::vector<AddedPlace>> places =
        tailPlaces(state->rows, *columns, state->placed);
    if (!places)
        return false;
    const bool moving = std::any_of(places->cbegin(), places->cend(),
                                    [](const AddedPlace& one) { return one.place != one.row; });
    if (moving) {
        emit rowsAboutToBeReset();
        placeTail(state->rows, *places);
        state->newAtReset = std::vector<int>(); // each announced as it was added
    }
    state->placed = state->count();
    state->current = state->count() == 0 ? -1 : 0;
    state->lastError.clear();
    if (moving)
        emit rowsReset();
    announce();
    return true;
}

// The values of a row in the fields of the orders kept: the rows' own while the row is placed in
// it, and the one kept to return to; to tell whether a change of the row takes it out of them.
DataControl::OrderValues DataControl::orderValues(int row) const
{
    const auto valuesOf = [&](const QStringList& fields) {
        QVariantList values;
        for (const QString& field : fields)
            values.append(state->rows.value(row, fieldIndex(field)));
        return values;
    };
    OrderValues values;
    if (state->order && row < state->placed)
        values.shown = valuesOf(*state->order);
    if (state->kept)
        values.kept = valuesOf(state->kept->fields);
    return values;
}

void DataControl::keepOrderAfter(int row, const OrderValues& before)
{
    const OrderValues after = orderValues(row);
    if (after.shown != before.shown)
        state->order.reset();
    if (after.kept != before.kept)
        state->kept.reset();
}

} // namespace platform::db
