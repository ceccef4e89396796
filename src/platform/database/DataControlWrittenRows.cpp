#include "platform/database/DataControl.h"

#include "platform/database/DataControlState.h"

#include <QPointer>

#include <algorithm>
#include <functional>
#include <vector>

// A data control's writes of many rows at once, and what the other controls on its file take of
// the rows one of them has written.
namespace platform::db {

bool DataControl::writeRows(const QList<RowEdit>& edits)
{
    if (!update())
        return false;
    Database& database = state->database;
    for (const RowEdit& edit : edits) {
        if (edit.row < 0 || edit.row >= state->count() || state->rows.rowid(edit.row) == 0)
            return fail(QStringLiteral("Nenhum registro atual."));
    }
    const bool written = database.inTransaction([&] {
        for (const RowEdit& edit : edits) {
            if (!database.updateRow(state->table, state->rows.rowid(edit.row), edit.values,
                                    asRead(edit.row, edit.values)))
                return false;
        }
        return true;
    });
    if (!written)
        return fail(refusalText(database));
    for (const RowEdit& edit : edits)
        rereadRow(edit.row);
    state->lastError.clear();
    std::vector<int> rows;
    rows.reserve(size_t(edits.size()));
    for (const RowEdit& edit : edits) {
        emit rowChanged(edit.row);
        rows.push_back(edit.row);
    }
    announceWritten(rows);
    return true;
}

bool DataControl::appendRows(const QList<FieldValues>& rows)
{
    return appendInserted([&](std::vector<qint64>* rowids) {
        return state->database.insertRows(state->table, rows, rowids);
    });
}

bool DataControl::appendRows(const QStringList& fields, const QList<QVariantList>& rows)
{
    return appendInserted([&](std::vector<qint64>* rowids) {
        return state->database.insertRows(state->table, fields, rows, rowids);
    });
}

bool DataControl::appendInserted(const std::function<bool(std::vector<qint64>*)>& insert)
{
    if (!update())
        return false;
    if (!state->database.isOpen() || state->fields.isEmpty())
        return fail(QStringLiteral("Não há origem de registros."));
    Database& database = state->database;
    std::vector<qint64> rowids;
    if (!database.inTransaction([&] { return insert(&rowids); }))
        return fail(refusalText(database));
    const int first = state->count();
    const int last = first + int(rowids.size()) - 1;
    if (!rowids.empty())
        emit rowAboutToBeInserted(first, last);
    // The new rows as the file now holds them (defaults filled in), read back at once.
    database.appendStoredRows(state->rows, state->table, rowids);
    if (!rowids.empty())
        emit rowInserted(first, last);
    state->lastError.clear();
    return true;
}

// The row as the file now holds it.
void DataControl::rereadRow(int row)
{
    const RowStore stored = state->database.selectRows(
        QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid = ?").arg(quoted(state->table)),
        {state->rows.rowid(row)});
    if (stored.rowCount() == 1 && stored.columnCount() == state->rows.columnCount()) {
        const OrderValues ordered = orderValues(row);
        state->rows.replaceRow(row, stored, 0);
        keepOrderAfter(row, ordered);
    }
}

// The fields a write changes, with their values as this control read them. Fields it leaves
// alone are not compared: other windows on the row (a dialog on the sheet's header) write
// those.
FieldValues DataControl::asRead(int row, const FieldValues& written) const
{
    FieldValues values;
    for (const auto& [field, value] : written) {
        const int column = fieldIndex(field);
        if (column >= 0 && column < state->rows.columnCount())
            values.append({state->fields[column], state->rows.value(row, column)});
    }
    return values;
}

// Tells the other controls on this file of rows this one has just written and read back.
void DataControl::announceWritten(const std::vector<int>& rows)
{
    // The rows as they are now, whatever the others' slots then do to this control.
    RowStore written(state->rows.columnCount());
    for (const int row : rows)
        written.appendRow(state->rows, row);
    announceRows(written);
}

void DataControl::announceRows(const RowStore& written)
{
    QList<QPointer<DataControl>> others;
    for (DataControl* other : state->database.controls()) {
        if (other != this)
            others.append(other);
    }
    const QString table = state->table;
    // A control that a slot of another's rowChanged() destroys is left out.
    for (const QPointer<DataControl>& other : others) {
        if (other)
            other->takeWrittenRows(table, written);
    }
}

// The rows a write rule had written with the current row, as the file now holds them, taken by
// this control and every other on the file that holds them: a filtered view may hold none.
void DataControl::takeOtherRows(const QList<RowValues::OtherRow>& others)
{
    if (others.isEmpty())
        return;
    std::vector<qint64> rowids;
    for (const RowValues::OtherRow& other : others)
        rowids.push_back(other.rowid);
    std::sort(rowids.begin(), rowids.end());
    RowStore written(state->rows.columnCount());
    state->database.appendStoredRows(written, state->table, rowids);
    const QString table = state->table;
    const QPointer<DataControl> self(this);
    takeWrittenRows(table, written);
    if (self)
        announceRows(written);
}

// Rows another control of this program wrote, as it read them back; a pending edit of this
// control's current row stays pending over the values it now holds.
void DataControl::takeWrittenRows(const QString& table, const RowStore& written)
{
    if (!sameName(table, state->table) || written.columnCount() != state->rows.columnCount())
        return;
    // One pass over this control's rows however many were written: a batch stays cheap.
    std::vector<std::pair<qint64, int>> byRowid;
    byRowid.reserve(size_t(written.rowCount()));
    for (int row = 0; row < written.rowCount(); ++row)
        byRowid.emplace_back(written.rowid(row), row);
    std::sort(byRowid.begin(), byRowid.end());
    std::vector<int> taken;
    for (int row = 0; row < state->count(); ++row) {
        const qint64 rowid = state->rows.rowid(row);
        const auto found = std::lower_bound(byRowid.cbegin(), byRowid.cend(), rowid,
                                            [](const std::pair<qint64, int>& entry, qint64 wanted) {
                                                return entry.first < wanted;
                                            });
        if (found != byRowid.cend() && found->first == rowid) {
            const OrderValues ordered = orderValues(row);
            state->rows.replaceRow(row, written, found->second);
            keepOrderAfter(row, ordered);
            taken.push_back(row);
        }
    }
    const QPointer<DataControl> self(this);
    for (const int row : taken) {
        if (!self)
            return;
        if (row < state->count())
            emit rowChanged(row);
    }
}

} // namespace platform::db
