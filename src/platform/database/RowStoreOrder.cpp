#include "platform/database/RowStore.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

// The rows of a store taken out, moved and put in another order, through the order of the
// cells' rows; the cells themselves stay where they are.
namespace platform::db {

void RowStore::removeRow(int row)
{
    removeRows({row});
}

// The cells of rows taken out stay, but for the last rows of a store without an order, where
// nothing moves: moving every column's cells costs a pass over every cell, the order's one over
// the rows. They go once they outnumber the rows, which bounds the memory held to twice the
// rows' cells, in a pass over every cell that many removals share.
void RowStore::removeRows(const std::vector<int>& ascending)
{
    if (ascending.empty())
        return;
    const std::vector<size_t> rows(ascending.begin(), ascending.end());
    rowids.erase(rows);
    if (storedAt.empty() && rows.front() == size_t(rowCount())) {
        for (int column = 0; column < columnCount(); ++column)
            changeable(column).remove(rows);
        cellRows -= rows.size();
        // The next rows added take the cells' rows of these.
        cellSpace = newCellSpace();
        takenOutCells.clear();
        return;
    }
    holdOrder();
    for (const size_t row : rows)
        takenOutCells.push_back(storedAt[row]);
    storedAt.erase(rows);
    if (cellRows - storedAt.size() > storedAt.size())
        compact();
}

void RowStore::placeTail(const std::vector<size_t>& sources, const std::vector<size_t>& places)
{
    if (places.empty())
        return;
    holdOrder();
    rowids.placeTail(sources, places);
    storedAt.placeTail(sources, places);
}

// An arena and an others list are only ever appended to (a compaction starts new ones): the
// cells' places stay valid in both stores.
RowStore RowStore::sharingCells() const
{
    RowStore result(0);
    result.cellRows = cellRows;
    result.columns = columns;
    result.others = others;
    result.arena = arena;
    result.cellSpace = cellSpace;
    result.takenOutCells = takenOutCells;
    return result;
}

RowStore RowStore::reordered(const std::vector<int>& order) const
{
    RowStore result = sharingCells();
    result.rowids.appendGathered(rowids, order);
    if (storedAt.empty())
        result.storedAt.appendMade(order.size(), [&order](size_t row) { return order[row]; });
    else
        result.storedAt.appendGathered(storedAt, order);
    result.forgetOrderIfAsRead();
    return result;
}

// Rows in the order they were read in, none taken out, need no order.
void RowStore::forgetOrderIfAsRead()
{
    bool asRead = cellRows == rowids.size();
    for (size_t row = 0; asRead && row < storedAt.size(); ++row)
        asRead = storedAt[row] == int(row);
    if (asRead)
        storedAt = {};
    storedAt.shrink_to_fit();
}

RowStore::Order RowStore::order(int count) &&
{
    Order order;
    for (size_t row = size_t(count); row < rowids.size(); ++row)
        order.unplaced.push_back(cellRow(int(row)));
    std::sort(order.unplaced.begin(), order.unplaced.end());
    order.rowids = std::move(rowids);
    order.rowids.resize(size_t(count));
    order.storedAt = std::move(storedAt);
    if (!order.storedAt.empty())
        order.storedAt.resize(size_t(count));
    order.cellSpace = cellSpace;
    order.cellRows = cellRows;
    order.cellsTakenOut = takenOutCells.size();
    return order;
}

// Rows are told apart by their cells, which no other row's take while the cell space stays: a
// row the file gives a rowid of a row taken out again is another row. Most rows are where they
// were kept: the kept lists become the store's, the few rows taken out and added since mended in
// them, found by the cells taken out since and by a pass over the rows for the cells added.
std::optional<RowStore> RowStore::inOrder(Order kept, int* added) const
{
    if (kept.cellSpace != cellSpace)
        return std::nullopt;
    RowStore result = sharingCells();
    result.rowids = std::move(kept.rowids);
    result.storedAt = std::move(kept.storedAt);
    const auto holdResultOrder = [&result] {
        if (result.storedAt.empty()) // the kept rows' cells in their own rows
            result.storedAt.appendMade(result.rowids.size(), [](size_t row) { return int(row); });
    };
    std::vector<int> gone(takenOutCells.cbegin() + qsizetype(kept.cellsTakenOut),
                          takenOutCells.cend());
    std::sort(gone.begin(), gone.end());
    if (!gone.empty()) {
        holdResultOrder();
        const std::vector<size_t> places = result.storedAt.placesOf(gone);
        result.rowids.erase(places);
        result.storedAt.erase(places);
    }
    // The rows whose cells came after the kept ones, and those that were after the order's rows.
    std::vector<size_t> addedRows;
    if (storedAt.empty()) {
        addedRows.assign(kept.unplaced.cbegin(), kept.unplaced.cend());
        for (size_t row = kept.cellRows; row < size_t(rowCount()); ++row)
            addedRows.push_back(row);
    } else {
        const std::vector<size_t> unplaced = storedAt.placesOf(kept.unplaced);
        storedAt.forEachRun([&](size_t first, const int* run, size_t count) {
            for (size_t row = 0; row < count; ++row)
                if (size_t(run[row]) >= kept.cellRows)
                    addedRows.push_back(first + row);
        });
        const auto later = addedRows.insert(addedRows.end(), unplaced.cbegin(), unplaced.cend());
        std::inplace_merge(addedRows.begin(), later, addedRows.end());
    }
    *added = int(addedRows.size());
    if (!addedRows.empty())
        holdResultOrder();
    for (const size_t row : addedRows) {
        result.rowids.push_back(rowid(int(row)));
        result.storedAt.push_back(cellRow(int(row)));
    }
    result.forgetOrderIfAsRead();
    return result;
}

void RowStore::holdOrder()
{
    if (storedAt.empty())
        storedAt.appendMade(cellRows, [](size_t row) { return int(row); });
}

} // namespace platform::db
