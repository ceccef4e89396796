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

// The rows in the order of their rowids, each put straight at its rowid's place in their span,
// which a table's rowids fill closely; nothing when they spread far wider than the rows or repeat.
std::optional<std::vector<int>> rowsByRowid(const std::vector<qint64>& rowids)
{
    if (rowids.empty())
        return std::vector<int>();
    const auto [least, most] = std::minmax_element(rowids.cbegin(), rowids.cend());
    const quint64 gap = quint64(*most) - quint64(*least);
    if (gap >= 4 * quint64(rowids.size()))
        return std::nullopt;
    std::vector<int> rowAt(size_t(gap) + 1, -1);
    for (size_t row = 0; row < rowids.size(); ++row) {
        int& place = rowAt[size_t(quint64(rowids[row]) - quint64(*least))];
        if (place >= 0)
            return std::nullopt;
        place = int(row);
    }
    std::vector<int> order;
    order.reserve(rowids.size());
    for (const int row : rowAt) {
        if (row >= 0)
            order.push_back(row);
    }
    return order;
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
    const std::optional<std::vector<int>> order =
        holdsWholeTable() ? rowsInOrder(fields) : std::nullopt;
    if (!order)
        return setQuery(state->table, clause);
    takeRecordSource(state->table, clause, {}, state->fields, state->rows.reordered(*order));
    return true;
}

// The rows' places in the order of `fields`; nothing when a field is missing or a value is
// neither text nor empty, whose order across types the engine decides.
std::optional<std::vector<int>> DataControl::rowsInOrder(const QStringList& fields) const
{
    QList<int> columns;
    for (const QString& field : fields) {
        columns.append(fieldIndex(field));
        if (columns.back() < 0)
            return std::nullopt;
    }
    std::vector<std::vector<int>> ranks; // field by field, one per row
    for (const int column : columns) {
        std::optional<std::vector<int>> ranked = valueRanks(state->rows, column);
        if (!ranked)
            return std::nullopt;
        ranks.push_back(std::move(*ranked));
    }
    const int count = state->count();
    std::vector<qint64> rowids(static_cast<size_t>(count)); // side by side for the sort
    for (int row = 0; row < count; ++row)
        rowids[size_t(row)] = state->rows.rowid(row);
    if (ranks.empty()) {
        if (std::optional<std::vector<int>> stored = rowsByRowid(rowids))
            return stored;
    }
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

// The rows added since the rows were put in order, each with the place it takes among them all,
// by place; nothing when a value is neither text nor empty.
std::optional<std::vector<DataControl::Placement>> DataControl::placesOfAdded() const
{
    QList<int> columns;
    for (const QString& field : *state->order) {
        columns.append(fieldIndex(field));
        if (columns.back() < 0)
            return std::nullopt;
    }
    const auto keysOf = [&](int row) -> std::optional<std::vector<OrderKey>> {
        std::vector<OrderKey> keys;
        for (const int column : columns) {
            std::optional<OrderKey> key = orderKeyOf(state->rows.value(row, column));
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
    const auto before = [&](const Added& added, int row, const std::vector<OrderKey>& keys) {
        for (size_t field = 0; field < keys.size(); ++field) {
            if (const int order = compareKeys(added.keys[field], keys[field]))
                return order < 0;
        }
        return state->rows.rowid(added.row) < state->rows.rowid(row);
    };
    std::vector<Added> added;
    for (int row = state->placed; row < state->count(); ++row) {
        std::optional<std::vector<OrderKey>> keys = keysOf(row);
        if (!keys)
            return std::nullopt;
        Added one{row, std::move(*keys), 0};
        int after = state->placed;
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
        added.push_back(std::move(one));
    }
    std::sort(added.begin(), added.end(), [&](const Added& left, const Added& right) {
        return before(left, right.row, right.keys);
    });
    std::vector<Placement> places;
    for (const Added& one : added)
        places.push_back({one.row, one.placedBefore + int(places.size())});
    return places;
}

// The rows added since the rows were put in order taken to their places, announced as the rows
// read again when any moves, at the first row; false, changing nothing, when their places cannot
// be told.
bool DataControl::placeAdded()
{
    const std::optional<std::vector<Placement>> places = placesOfAdded();
    if (!places)
        return false;
    const bool moving = std::any_of(places->cbegin(), places->cend(), [](const Placement& added) {
        return added.place != added.row;
    });
    if (moving) {
        emit rowsAboutToBeReset();
        std::vector<size_t> sources;
        std::vector<size_t> targets;
        for (const Placement& placement : *places) {
            sources.push_back(size_t(placement.row));
            targets.push_back(size_t(placement.place));
        }
        state->rows.placeTail(sources, targets);
    }
    state->placed = state->count();
    state->current = state->count() == 0 ? -1 : 0;
    state->lastError.clear();
    if (moving)
        emit rowsReset();
    announce();
    return true;
}

// The values of a placed row in the fields the rows are ordered by, to tell whether a change of
// the row takes them out of that order.
QVariantList DataControl::orderValues(int row) const
{
    QVariantList values;
    if (state->order && row < state->placed) {
        for (const QString& field : *state->order)
            values.append(state->rows.value(row, fieldIndex(field)));
    }
    return values;
}

void DataControl::keepOrderAfter(int row, const QVariantList& before)
{
    if (state->order && row < state->placed && orderValues(row) != before)
        state->order.reset();
}

} // namespace platform::db
