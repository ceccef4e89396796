/*
 * Holds the rows one query read from a table of a Database (rowid first, then every column), a
 * current position from -1 (before the first row) to the row count (after the last), and a pending
 * edit kept per column over the row as read. Every move, reset and new row first writes the
 * pending edit through update(), so a refused write keeps the control where it is. A write runs in
 * order: aboutToWriteRow lets bound editors hand over their values, the write rule may change
 * values and name other rows, kinds are checked, and then a transaction writes the row. heldSince
 * records the file's write mark at the last read, and setQueryUnlessHeld uses it to skip a reread
 * when nothing has changed. Each move is announced through repositioned(), whose slots may move
 * the control again.
 */
#include "platform/database/DataControl.h"

#include "platform/database/DataControlState.h"
#include "platform/locale/Dates.h"
#include "platform/locale/Numbers.h"
#include "platform/prompt/Prompt.h"

#include <QEvent>
#include <QScopedValueRollback>

#include <algorithm>
#include <functional>
#include <numeric>
#include <utility>

namespace platform::db {

namespace {

// Deliveries of repositioned() after the first, for slots that keep moving the control.
constexpr int maxFollowUpDeliveries = 16;
// Rows forgotten in more runs than this go at once: each run removed apart costs a view a pass
// over its rows.
constexpr size_t maxRunsRemovedApart = 8;

} // namespace

DataControl::DataControl(QObject* parent) : QObject(parent), state(std::make_unique<State>())
{
    // Any reset, insert, removal or edit of the rows clears heldSince, so rows changed here no
    // longer count as matching the file as it was at the read; setQueryUnlessHeld then reads again
    // and rowsNotHeld gives nothing.
    const auto rowsChange = [this] { state->heldSince.reset(); };
    connect(this, &DataControl::rowsAboutToBeReset, this, rowsChange);
    connect(this, &DataControl::rowAboutToBeInserted, this, rowsChange);
    connect(this, &DataControl::rowAboutToBeRemoved, this, rowsChange);
    connect(this, &DataControl::rowChanged, this, rowsChange);
}

DataControl::~DataControl()
{
    // Unregisters from the database the control was last given; setDatabase moves that
    // registration.
    state->database.removeControl(this);
}

bool DataControl::setDatabase(const Database& database)
{
    // A pending edit is written to the old file first; if that write is refused, the control stays
    // on the old database.
    if (!update())
        return false;
    emit rowsAboutToBeReset();
    state->database.removeControl(this);
    state->database = database;
    state->database.addControl(this);
    state->fields.clear();
    state->rows = RowStore();
    state->order.reset();
    state->kept.reset();
    state->placed = 0;
    state->current = -1;
    state->newAtReset.reset();
    emit rowsReset();
    announce();
    return true;
}

Database DataControl::database() const
{
    return state->database;
}

bool DataControl::setTable(const QString& table)
{
    return setQuery(table, storedOrder);
}

bool DataControl::refresh()
{
    return setQuery(state->table, state->clause, state->params);
}

bool DataControl::setQuery(const QString& table, const QString& clause, const QVariantList& params)
{
    if (!update())
        return false;
    Database& database = state->database;
    if (!database.isOpen())
        return fail(QStringLiteral("Nenhum arquivo de dados está aberto."));
    if (table.isEmpty())
        return fail(QStringLiteral("Não há origem de registros."));
    if (!database.hasTable(table))
        return fail(QStringLiteral("A tabela %1 não existe no arquivo.").arg(table));
    QStringList columns;
    // Column 0 of each row is the rowid and `columns` receives the field names; trimmed() drops
    // the trailing space an empty clause would leave.
    RowStore rows = database.selectRows(
        QStringLiteral("SELECT rowid, * FROM %1 %2").arg(quoted(table), clause).trimmed(), params,
        &columns);
    if (!database.lastError().isEmpty())
        return fail(database.lastError());

    // New rows are worked out only when the same table is read again; a different table gives
    // nullopt.
    const std::optional<Database::WriteMark> markOfRead = database.markOfLastRead();
    std::optional<std::vector<int>> newRows =
        table == state->table ? rowsNotHeld(rows, columns, markOfRead) : std::nullopt;
    takeRecordSource(table, clause, params, columns, std::move(rows), false, markOfRead,
                     std::move(newRows));
    return true;
}

std::optional<std::vector<int>>
DataControl::rowsNotHeld(const RowStore& read, const QStringList& fields,
                         std::optional<Database::WriteMark> markOfRead) const
{
    // The comparison holds only when the held rows date from the same write mark as this read,
    // have the same fields and carry no edit; otherwise nullopt means the new rows are unknown.
    if (!markOfRead || state->heldSince != markOfRead || fields != state->fields || isEditing())
        return std::nullopt;
    // Held rowids are sorted so each read row costs one binary search. Example: held {7, 1, 3}
    // sorts to {1, 3, 7}; read rowids 1, 5, 7 give [1], the index of rowid 5.
    std::vector<qint64> held(size_t(state->count()));
    for (int row = 0; row < state->count(); ++row)
        held[size_t(row)] = state->rows.rowid(row);
    std::sort(held.begin(), held.end());
    std::vector<int> added;
    for (int row = 0; row < read.rowCount(); ++row) {
        if (!std::binary_search(held.cbegin(), held.cend(), read.rowid(row)))
            added.push_back(row);
    }
    return added;
}

const std::optional<std::vector<int>>& DataControl::rowsNewAtReset() const
{
    return state->newAtReset;
}

bool DataControl::setQueryUnlessHeld(const QString& table, const QString& clause,
                                     const QVariantList& params)
{
    // The same query over an unchanged file, with no edit pending, keeps the rows held. Only the
    // position goes back to the first row (-1 when there is none) and is announced.
    if (state->heldSince && !isEditing() && table == state->table && clause == state->clause &&
        params == state->params && state->database.writeMark() == state->heldSince) {
        state->current = state->count() == 0 ? -1 : 0;
        announce();
        return true;
    }
    return setQuery(table, clause, params);
}

bool DataControl::readAs(const DataControl& other)
{
    const State& source = *other.state;
    // Rows are shared only between controls on the same file path, and only when the other control
    // has read something.
    if (source.fields.isEmpty() || !source.database.isOpen() ||
        source.database.path() != state->database.path())
        return false;
    if (!update())
        return false;
    RowStore rows = source.rows;
    // The other control's unsaved new row is the row addNew appended last; it is dropped so it is
    // not held here as if it were read.
    if (source.addingNew && rows.rowCount() > 0)
        rows.removeRow(rows.rowCount() - 1);
    takeRecordSource(source.table, source.clause, source.params, source.fields, std::move(rows));
    state->order = source.order;
    // Clamped because dropping the new row may leave fewer rows than the other control had placed.
    state->placed = std::min(source.placed, state->count());
    return true;
}

void DataControl::takeRecordSource(const QString& table, const QString& clause,
                                   const QVariantList& params, const QStringList& fields,
                                   RowStore rows, bool keepLeftOrder,
                                   std::optional<Database::WriteMark> markOfRead,
                                   std::optional<std::vector<int>> newRows)
{
    emit rowsAboutToBeReset();
    state->heldSince = markOfRead;
    state->newAtReset = std::move(newRows);
    state->table = table;
    state->clause = clause;
    state->params = params;
    state->fields = fields;
    // The rows left behind are kept in `left` so that, with keepLeftOrder, their order can be
    // recorded in kept.
    RowStore left = std::exchange(state->rows, std::move(rows));
    const std::optional<QStringList> leftOrder =
        std::exchange(state->order, wholeTableOrder(clause, params));
    if (!keepLeftOrder)
        state->kept.reset();
    else if (leftOrder)
        state->kept = KeptOrder{*leftOrder, std::move(left).order(state->placed)};
    if (state->kept && state->kept->fields == state->order)
        state->kept.reset(); // the rows are in it now
    // Every row just read counts as placed; later removals before this mark lower it.
    state->placed = state->count();
    state->current = state->rows.rowCount() == 0 ? -1 : 0;
    state->lastError.clear();
    emit rowsReset();
    announce();
}

QString DataControl::table() const
{
    return state->table;
}

QString DataControl::clause() const
{
    return state->clause;
}

QVariantList DataControl::params() const
{
    return state->params;
}

QStringList DataControl::fields() const
{
    return state->fields;
}

int DataControl::fieldCount() const
{
    return int(state->fields.size());
}

int DataControl::fieldIndex(const QString& field) const
{
    return nameIndex(state->fields, field);
}

int DataControl::recordCount() const
{
    return state->count();
}

int DataControl::position() const
{
    // -1 both before the first row and after the last.
    return state->onRow() ? state->current : -1;
}

bool DataControl::isBof() const
{
    // Empty counts as both BOF and EOF; otherwise BOF is current -1 and EOF is current == count.
    return state->count() == 0 || state->current < 0;
}

bool DataControl::isEof() const
{
    return state->count() == 0 || state->current >= state->count();
}

bool DataControl::moveFirst()
{
    return state->count() > 0 && go(0);
}

bool DataControl::moveLast()
{
    return state->count() > 0 && go(state->count() - 1);
}

bool DataControl::moveNext()
{
    // From the last row this reaches the after-last place. Example: 3 rows, current 2: go(3) sets
    // current to 3 and returns what onRow() gives there.
    return !isEof() && go(state->current + 1);
}

bool DataControl::movePrevious()
{
    return !isBof() && go(state->current - 1);
}

bool DataControl::moveTo(int row)
{
    return row >= 0 && row < state->count() && go(row);
}

bool DataControl::go(int position)
{
    // Staying put writes nothing and announces nothing.
    if (position == state->current)
        return state->onRow();
    // Leaving the row writes its edit first; a refused write keeps the position.
    if (!update())
        return false;
    // Clamped to -1..count, so a move past either end lands on BOF or EOF.
    state->current = std::clamp(position, -1, state->count());
    announce();
    return state->onRow();
}

void DataControl::announce()
{
    // A slot of repositioned() that moves the control again only sets a flag; the loop below then
    // emits once more.
    if (state->announcing) {
        state->movedWhileAnnouncing = true;
        return;
    }
    // If a slot destroys the control, the loop returns at once without touching state.
    const QPointer<DataControl> self(this);
    // The controls that follow this one into the move ask the file once whether it changed.
    const Database::Step step(state->database);
    state->announcing = true;
    int followUps = 0;
    // The do-while allows the first emission plus up to maxFollowUpDeliveries more: followUps
    // counts 0 to 15 before the test fails, 17 emissions at most.
    do {
        state->movedWhileAnnouncing = false;
        emit repositioned();
        if (!self)
            return;
    } while (state->movedWhileAnnouncing && followUps++ < maxFollowUpDeliveries);
    if (state->movedWhileAnnouncing)
        qWarning("DataControl %s: slots of repositioned() keep moving it",
                 qPrintable(objectName()));
    state->announcing = false;
}

QVariant DataControl::value(const QString& field) const
{
    // The pending edit shows through valueAt; an unknown field gives column -1 and so an empty
    // QVariant.
    return state->onRow() ? valueAt(state->current, fieldIndex(field)) : QVariant();
}

QVariant DataControl::storedValue(const QString& field) const
{
    const int column = fieldIndex(field);
    // The value as read, ignoring the edit; a new row has none yet.
    if (!state->onRow() || state->addingNew || column < 0)
        return {};
    return state->rows.value(state->current, column);
}

void DataControl::setValue(const QString& field, const QVariant& value)
{
    const int column = fieldIndex(field);
    if (column < 0) {
        fail(QStringLiteral("O campo %1 não existe na origem de registros.").arg(field));
        return;
    }
    if (!state->onRow()) {
        fail(QStringLiteral("Nenhum registro atual."));
        return;
    }
    // A second edit of the same column replaces the first; rowChanged also clears heldSince
    // through the constructor's connection.
    state->pending.insert(column, value);
    state->editing = true;
    emit rowChanged(state->current);
}

QVariant DataControl::valueAt(int row, int column) const
{
    if (row < 0 || row >= state->count() || column < 0 || column >= state->fields.size())
        return {};
    // The pending edit overrides the read value on the current row only.
    if (row == state->current && state->pending.contains(column))
        return state->pending.value(column);
    return state->rows.value(row, column);
}

std::optional<QByteArrayView> DataControl::textAt(int row, int column) const
{
    // An edited cell gives nullopt, so a caller must fall back to valueAt for it.
    if (!isFetchedCell(row, column))
        return std::nullopt;
    return state->rows.textAt(row, column);
}

std::optional<qint64> DataControl::tenThousandthsAt(int row, int column) const
{
    if (!isFetchedCell(row, column))
        return std::nullopt;
    return state->rows.tenThousandthsAt(row, column);
}

// A cell of the rows as read, not one the pending edit changed.
bool DataControl::isFetchedCell(int row, int column) const
{
    return row >= 0 && row < state->count() && column >= 0 && column < state->fields.size() &&
           !(row == state->current && state->pending.contains(column));
}

void DataControl::setValueAt(int row, int column, const QVariant& value)
{
    // Moving first writes the edit of the row being left; if that is refused, nothing is set.
    if (column < 0 || column >= state->fields.size() || !moveTo(row))
        return;
    setValue(state->fields[column], value);
}

qint64 DataControl::rowidAt(int row) const
{
    // Out of range gives 0, the same rowid a new row holds before it is written.
    return row >= 0 && row < state->count() ? state->rows.rowid(row) : 0;
}

int DataControl::rowOf(qint64 rowid) const
{
    return state->rows.rowOf(rowid);
}

std::optional<double> DataControl::moneyTotal(const QString& field) const
{
    const int column = fieldIndex(field);
    if (column < 0)
        return std::nullopt;
    // Pending edits count through valueAt, an unsaved new row is left out, and any value MoneySum
    // refuses makes the whole total nullopt.
    MoneySum sum;
    for (int row = 0; row < state->count(); ++row) {
        if (state->addingNew && row == state->current)
            continue;
        if (!sum.add(valueAt(row, column)))
            return std::nullopt;
    }
    return sum.value();
}

void DataControl::addNew()
{
    if (!state->database.isOpen() || state->fields.isEmpty()) {
        fail(QStringLiteral("Não há origem de registros."));
        return;
    }
    if (!update())
        return;
    // -1 when off a row; cancelUpdate returns there if the new row is dropped.
    state->rowBeforeNew = position();
    const int row = state->count();
    emit rowAboutToBeInserted(row, row);
    // The new row holds rowid 0 until writeCurrent stores the one the insert gives.
    state->rows.appendRow(0);
    emit rowInserted(row, row);
    state->current = row;
    state->editing = true;
    state->addingNew = true;
    announce();
}

bool DataControl::isEditing() const
{
    return state->editing;
}

bool DataControl::isAddingNew() const
{
    return state->addingNew;
}

bool DataControl::update()
{
    // While a write or its announcement runs, any nested update, and so any move, is refused.
    if (state->writing)
        return false;
    if (!state->onRow())
        return true;
    // Editors may add to the pending edit here; false means the control was destroyed meanwhile.
    if (!announceWrite())
        return false;
    // The guard keeps writing set until this method returns by any path.
    QScopedValueRollback guard(state->writing, true);
    // Checked again after the announcement, since its slots ran arbitrary code.
    if (!state->editing || !state->onRow())
        return true;
    const RowValues ruled = applyWriteRule();
    // refusedField is kept for writeOrLeave, which then offers to discard or mend that field.
    if (!ruled.refused().isEmpty()) {
        if (!ruled.refusedField().isEmpty())
            state->refusedField = ruled.refusedField();
        return fail(ruled.refused());
    }
    // Each edited column is checked against the kind set with setFieldHolds; the first refusal
    // stops the write.
    for (auto edited = state->pending.cbegin(); edited != state->pending.cend(); ++edited) {
        if (const std::optional<RefusedValue> refused = refusedByKind(edited.key())) {
            state->refusedField = refused->field;
            return fail(refused->message(captionOf(refused->field)));
        }
    }
    return writeCurrent(ruled.otherRows());
}

// Lets bound editors give up what they hold; false when the control went meanwhile.
bool DataControl::announceWrite()
{
    // writing stays true during the signal so that slots cannot start a write of their own.
    const QPointer<DataControl> self(this);
    state->writing = true;
    emit aboutToWriteRow();
    if (!self)
        return false;
    state->writing = false;
    return true;
}

RowValues DataControl::applyWriteRule()
{
    // Without a rule: no refusal, no changed columns and no other rows to write.
    if (!state->writeRule)
        return {};
    const int current = state->current;
    QVariantList values;
    QVariantList stored;
    for (int column = 0; column < state->fields.size(); ++column) {
        values.append(valueAt(current, column));
        // A new row has no stored values, so `stored` stays empty for it.
        if (!state->addingNew)
            stored.append(state->rows.value(current, column));
    }
    RowValues row(state->fields, values, state->rows.rowid(current), stored);
    state->writeRule(row);
    // Values the rule changed join the pending edit so that they are written with the rest.
    for (int column : row.changedColumns())
        state->pending.insert(column, row.values().at(column));
    if (!row.changedColumns().isEmpty())
        emit rowChanged(current);
    return row;
}

bool DataControl::writeCurrent(const QList<RowValues::OtherRow>& others)
{
    Database& database = state->database;
    const int row = state->current;
    FieldValues values;
    // Only the edited columns are sent, not the whole row.
    for (int column = 0; column < state->fields.size(); ++column) {
        if (state->pending.contains(column))
            values.append({state->fields[column], state->pending.value(column)});
    }
    qint64 rowid = state->rows.rowid(row);
    const bool added = state->addingNew;
    // The row is written first, then each other row the rule named; all_of stops at the first
    // write that fails.
    const bool written = database.inTransaction([&] {
        if (!(added ? database.insertRow(state->table, values, &rowid)
                    : database.updateRow(state->table, rowid, values, asRead(row, values))))
            return false;
        return std::all_of(others.cbegin(), others.cend(), [&](const RowValues::OtherRow& other) {
            return database.updateRow(state->table, other.rowid, other.values, other.asRead);
        });
    });
    // Another user changed the row since it was read: the user is asked to keep the edit or take
    // the file's row.
    if (!written && database.lastWriteFoundRowChanged())
        return offerToReload(database.lastError());
    if (!written) {
        if (const std::optional<RefusedValue> refused = database.lastRefusedValue())
            state->refusedField = refused->field;
        return fail(refusalText(database));
    }

    state->rows.setRowid(row, rowid);
    // Taken before the edit is copied into the row, so keepOrderAfter sees the values the row was
    // ordered by.
    const OrderValues ordered = orderValues(row);
    for (auto it = state->pending.cbegin(); it != state->pending.cend(); ++it)
        state->rows.setValue(row, it.key(), it.value());
    keepOrderAfter(row, ordered);
    rereadRow(row);
    state->dropPending();
    state->lastError.clear();
    // Slots of rowChanged may destroy the control, so each later step checks first.
    const QPointer<DataControl> self(this);
    emit rowChanged(state->current);
    // A row just added is held by no other control.
    if (self && !added)
        announceWritten({row});
    if (self)
        takeOtherRows(others);
    return true;
}

bool DataControl::writeOrLeave()
{
    // Cleared so that only a refusal from this write leads to the question.
    state->refusedField.reset();
    if (update())
        return true;
    // No value refused: a write under way, an edit the user kept over another user's change (a
    // question of its own), a file another program holds, which a later write may find free.
    const std::optional<QString> refused = std::exchange(state->refusedField, std::nullopt);
    if (!refused)
        return false;
    // Yes drops the edit (and an unsaved new row); No asks a bound editor to show the field
    // refused.
    if (platform::showMessage(QStringLiteral("Descartar as alterações?"), {},
                              platform::PromptIcon::Question, platform::PromptButtons::YesNo,
                              platform::keepsDataOnEnter) == platform::PromptAnswer::Yes) {
        cancelUpdate();
        return true;
    }
    askToMend(*refused);
    return false;
}

void DataControl::askToMend(const QString& field)
{
    const QPointer<DataControl> self(this);
    // The first slot of mendInBox that calls takeMend claims the mend; mendInCell is emitted only
    // if none did.
    state->mendTaken = false;
    emit mendInBox(field);
    if (self && !state->mendTaken)
        emit mendInCell(field);
}

bool DataControl::takeMend()
{
    // True for the first caller after askToMend resets the flag, false for each caller after it.
    return !std::exchange(state->mendTaken, true);
}

void DataControl::cancelUpdate()
{
    if (!state->editing)
        return;
    const bool wasNew = state->addingNew;
    state->dropPending();
    // An existing row shows its read values again; a new row is taken out and the position goes
    // back.
    if (!wasNew) {
        emit rowChanged(state->current);
        return;
    }
    removeRow(state->current);
    state->current = state->rowBeforeNew;
    announce();
}

bool DataControl::deleteCurrent()
{
    if (!state->onRow())
        return fail(QStringLiteral("Nenhum registro atual."));
    if (state->writing)
        return false;
    // Open editors give up what they hold now, not into the row that follows.
    if (!announceWrite())
        return false;
    // Checked again: slots of aboutToWriteRow may have changed the rows.
    if (!state->onRow())
        return fail(QStringLiteral("Nenhum registro atual."));
    if (state->addingNew) {
        cancelUpdate();
        return true;
    }
    Database& database = state->database;
    const qint64 rowid = state->rows.rowid(state->current);
    if (!database.inTransaction([&] { return database.deleteRow(state->table, rowid); }))
        return fail(database.lastError());
    // After the removal, current names the row that followed, or the after-last place when the
    // last row went.
    state->dropPending();
    removeRow(state->current);
    announce();
    return true;
}

void DataControl::forgetRows(const QList<qint64>& rowids)
{
    // A pending new row holds rowid 0 until it is written: no deleted row is it.
    QList<qint64> written = rowids;
    written.removeAll(0);
    const std::vector<int> going = state->rows.rowsOf(written);
    if (going.empty())
        return;
    // Runs of rows next to each other go as such, the last first, so that each row's place
    // holds until it goes; rows scattered over the sheet go in one pass over the rows after the
    // first of them, announced as the rows held put in another order.
    std::vector<std::pair<int, int>> runs;
    // Assumes `going` ascends. Example: rows [2, 3, 4, 9] form the runs (2, 4) and (9, 9).
    for (const int row : going) {
        if (!runs.empty() && runs.back().second + 1 == row)
            runs.back().second = row;
        else
            runs.emplace_back(row, row);
    }
    // Keeps placed, current and rowBeforeNew pointing at the same rows once `row` is gone; called
    // from the last row down, so later rows are adjusted first.
    const auto forgetPlace = [this](int row) {
        if (row == state->current)
            state->dropPending();
        if (row < state->placed)
            --state->placed;
        if (state->current > row)
            --state->current;
        if (state->rowBeforeNew > row)
            --state->rowBeforeNew;
    };
    if (runs.size() <= maxRunsRemovedApart) {
        for (auto run = runs.crbegin(); run != runs.crend(); ++run) {
            emit rowAboutToBeRemoved(run->first, run->second);
            for (int row = run->second; row >= run->first; --row)
                forgetPlace(row);
            std::vector<int> rows(size_t(run->second - run->first + 1));
            std::iota(rows.begin(), rows.end(), run->first);
            state->rows.removeRows(rows);
            // Keeps current no further than the after-last place once the last rows have gone.
            state->current = std::min(state->current, state->count());
            emit rowRemoved(run->first, run->second);
        }
        announce();
        return;
    }
    emit rowsAboutToBeReset();
    for (auto at = going.crbegin(); at != going.crend(); ++at)
        forgetPlace(*at);
    state->rows.removeRows(going);
    state->current = std::min(state->current, state->count());
    // An empty list, not nullopt: the reset brings no new rows.
    state->newAtReset = std::vector<int>();
    emit rowsReset();
    announce();
}

void DataControl::removeRow(int row)
{
    emit rowAboutToBeRemoved(row, row);
    takeOutRow(row);
    emit rowRemoved(row, row);
}

void DataControl::takeOutRow(int row)
{
    state->rows.removeRow(row);
    // Rows before the placed mark lower it by one.
    if (row < state->placed)
        --state->placed;
}

QString DataControl::lastError() const
{
    return state->lastError;
}

void DataControl::writePendingOnClose(QObject* window)
{
    // Only one window is watched; the filter on the one before is taken off.
    if (state->closingWindow)
        state->closingWindow->removeEventFilter(this);
    state->closingWindow = window;
    if (window)
        window->installEventFilter(this);
}

// The edit is written when the window is asked to close, and again when it hides after its
// own close handling, which may still change bound boxes; other hides (a minimised window)
// write nothing.
bool DataControl::eventFilter(QObject* watched, QEvent* event)
{
    // Events of any other watched object pass through untouched.
    if (watched != state->closingWindow)
        return QObject::eventFilter(watched, event);
    bool closing = false;
    switch (event->type()) {
    case QEvent::Close:
        state->windowClosing = closing = true;
        break;
    case QEvent::Hide:
        // A hide writes only when a close came before it; the flag is consumed.
        closing = std::exchange(state->windowClosing, false);
        break;
    case QEvent::Show:
        // A window shown again is no longer closing.
        state->windowClosing = false;
        break;
    default:
        break;
    }
    // A hide cannot be refused: its write says why it failed, if it does.
    if (closing && event->type() == QEvent::Hide)
        update();
    else if (closing && !writeOrLeave()) {
        // The close is ignored, so its later hide must write nothing.
        state->windowClosing = false;
        event->ignore();
        return true; // the window stays open with the edit the file refused
    }
    return QObject::eventFilter(watched, event);
}

void DataControl::setWriteRule(WriteRule rule)
{
    // The rule runs in update() for each write of the current row.
    state->writeRule = std::move(rule);
}

// Another user wrote the row after this control read it: the edit is kept unless the user
// takes the row as the file now holds it. Either way nothing was written.
bool DataControl::offerToReload(const QString& message)
{
    // Both answers return false: the edit was not written, and Yes only replaces it with the
    // file's row.
    state->lastError = message;
    const platform::PromptAnswer answer =
        platform::showMessage(message + QStringLiteral("\r\n") + DiscardYourEditQuestion, {},
                              platform::PromptIcon::Exclamation, platform::PromptButtons::YesNo,
                              platform::keepsDataOnEnter);
    if (answer == platform::PromptAnswer::Yes) {
        rereadRow(state->current);
        state->dropPending();
        emit rowChanged(state->current);
    }
    return false;
}

void DataControl::setFieldCaption(const QString& field, const QString& caption)
{
    // Keys are lowercased, so fields match whatever their case; the same holds for kinds.
    state->captions.insert(field.toLower(), caption);
}

void DataControl::setFieldHolds(const QString& field, ValueKind kind)
{
    state->kinds.insert(field.toLower(), kind);
}

ValueKind DataControl::fieldHolds(const QString& field) const
{
    // A field without a kind set holds text and is never checked by kind.
    return state->kinds.value(field.toLower(), ValueKind::Text);
}

QString DataControl::refusal(const QString& field) const
{
    const int column = fieldIndex(field);
    // Only an edited column of the current row can be refused; an unknown field has no pending
    // value.
    if (!state->onRow() || !state->pending.contains(column))
        return {};
    // The database's own refusal comes first; the declared kind is checked only when it has none.
    std::optional<RefusedValue> refused =
        state->database.refusalOf(state->table, state->fields[column], state->pending[column]);
    if (!refused)
        refused = refusedByKind(column);
    return refused ? refused->message(captionOf(refused->field)) : QString();
}

// Text that reads as what its field holds is kept as typed, for the field keeps text.
std::optional<RefusedValue> DataControl::refusedByKind(int column) const
{
    const QString& field = state->fields[column];
    const ValueKind kind = fieldHolds(field);
    const QVariant& value = state->pending[column];
    if (kind == ValueKind::Text || value.typeId() != QMetaType::QString || isBlank(value))
        return std::nullopt;
    const QString text = value.toString();
    // Dates are read as dates; every other checked kind must read as a number.
    const bool reads =
        kind == ValueKind::Date ? readDate(text).has_value() : readNumber(text).has_value();
    if (reads)
        return std::nullopt;
    return RefusedValue::notA(kind, field, text);
}

QString DataControl::captionOf(const QString& field) const
{
    // Without a caption, messages name the field as it is.
    return state->captions.value(field.toLower(), field);
}

QString DataControl::refusalText(const Database& database) const
{
    const std::optional<RefusedValue> refused = database.lastRefusedValue();
    // A write failing for a reason other than a refused value reports the database's error text.
    if (!refused)
        return database.lastError();
    return refused->message(captionOf(refused->field));
}

bool DataControl::fail(const QString& message)
{
    // Each failure is both stored for lastError() and emitted, and returns false so callers can
    // return it directly.
    state->lastError = message;
    emit failed(message);
    return false;
}

bool writePendingEdits(const QObject& window)
{
    // Controls anywhere below the window are written in turn; all_of stops at the first refused
    // one, leaving the controls after it unwritten.
    const QList<DataControl*> controls = window.findChildren<DataControl*>();
    return std::all_of(controls.begin(), controls.end(),
                       [](DataControl* control) { return control->update(); });
}

} // namespace platform::db

#include "moc_DataControl.cpp"
