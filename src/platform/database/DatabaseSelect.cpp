// Database::select and selectRows read their rows with the engine's own interface on the
// connection's handle: going through QSqlQuery cached every row once more and copied each value
// out of that cache. Values are bound and read exactly as the Qt driver binds and reads them, so
// a row holds the same types either way: NULL as a null text, whole numbers as 64-bit integers,
// real numbers as doubles, text as text and blobs as byte arrays.
#include "platform/database/DatabaseShared.h"
#include "platform/database/EngineStatement.h"
#include "platform/database/RowStore.h"

#include <QScopeGuard>
#include <QSqlDriver>

#include <algorithm>
#include <functional>

namespace platform::db {

namespace {

// Converts by the storage class the engine reports for this row's value, not by the column's
// declared type, so one column can give different types from row to row. For example, 5 stored as
// an integer yields qint64(5), while "5" stored as text yields a QString.
QVariant valueOf(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                          sqlite3_column_bytes(statement, column));
    // This is the text case. sqlite3_column_text16 is called before sqlite3_column_bytes16 so that
    // the byte count measures the UTF-16 form. The count is in bytes, so 10 bytes give a string of
    // 5 QChars.
    default: {
        const auto* text = static_cast<const QChar*>(sqlite3_column_text16(statement, column));
        return QString(text, sqlite3_column_bytes16(statement, column) / int(sizeof(QChar)));
    }
    }
}

} // namespace

sqlite3* engineHandle(const QSqlDatabase& connection)
{
    // Only the Qt SQLite driver's handle carries the type name "sqlite3*". Any other driver, or no
    // driver at all, yields nullptr here, so the cast below only ever reads a pointer of that
    // type.
    const QVariant handle = connection.driver() ? connection.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

sqlite3* Database::Shared::openEngine()
{
    sqlite3* engine = engineHandle(connection);
    // A handle can exist while the connection is closed, so both must hold. Callers stop on
    // nullptr and report the lastError set here.
    if (!engine || !connection.isOpen()) {
        lastError = QStringLiteral("Nenhum arquivo de dados está aberto.");
        return nullptr;
    }
    return engine;
}

Statement Database::Shared::takeStatement(sqlite3* engine, const QString& sql, QString* error)
{
    // This is a linear search of at most 16 entries, the cap set in keepStatement. The match is
    // taken out while it runs, so a nested run of the same text prepares its own statement instead
    // of sharing this one.
    const auto kept =
        std::find_if(keptStatements.begin(), keptStatements.end(),
                     [&sql](const auto& statement) { return statement.first == sql; });
    if (kept != keptStatements.end()) {
        Statement statement = std::move(kept->second);
        keptStatements.erase(kept);
        return statement;
    }
    sqlite3_stmt* prepared = nullptr;
    const void* tail = nullptr;
    // The length is in bytes: UTF-16 code units times two.
    const int prepareResult = sqlite3_prepare16_v2(
        engine, sql.utf16(), int(sql.size() * sizeof(char16_t)), &prepared, &tail);
    // The statement is held before any check, so the handle the engine returned is owned on both
    // error returns.
    Statement statement(prepared);
    if (prepareResult != SQLITE_OK) {
        *error = errorText(engine, sql, path);
        return nullptr;
    }
    // The tail points just past the first statement, and only whitespace may follow it. For
    // example, "SELECT 1;" passes, but "SELECT 1; SELECT 2" is refused.
    if (tail && !QString(static_cast<const QChar*>(tail)).trimmed().isEmpty()) {
        *error = QStringLiteral("O comando de dados tem mais de uma instrução.");
        return nullptr;
    }
    return statement;
}

void Database::Shared::keepStatement(const QString& sql, Statement statement)
{
    constexpr std::size_t statementsKept = 16;
    // Resetting ends the statement's run, and clearing unbinds the old values. The next
    // takeStatement then receives a statement ready for new values.
    sqlite3_reset(statement.get());
    sqlite3_clear_bindings(statement.get());
    // Statements are kept newest first, so the 17th drops the least recently kept. Two overlapping
    // runs of one text are both kept, and takeStatement finds the newer one.
    keptStatements.emplace(keptStatements.begin(), sql, std::move(statement));
    if (keptStatements.size() > statementsKept)
        keptStatements.pop_back();
}

bool Database::Shared::eachRow(const QString& sql, const QVariantList& params,
                               QStringList* columnNames, int firstNamedColumn,
                               const std::function<bool(sqlite3_stmt*)>& take)
{
    sqlite3* engine = openEngine();
    if (!engine)
        return false;
    Statement statement = takeStatement(engine, sql, &lastError);
    if (!statement)
        return false;
    sqlite3_stmt* prepared = statement.get();
    // Back among the kept ones however the read ends, for the next read of this text.
    const auto keep = qScopeGuard([&] { keepStatement(sql, std::move(statement)); });
    // This check comes before binding. On a mismatch the scope guard still returns the statement
    // to the kept ones.
    if (sqlite3_bind_parameter_count(prepared) != params.size()) {
        lastError = QStringLiteral("O comando de dados não recebeu o número de valores que pede.");
        return false;
    }
    for (int i = 0; i < params.size(); ++i) {
        // Engine parameter positions start at 1, so params[0] binds to position 1.
        if (bind(prepared, i + 1, params[i]) != SQLITE_OK) {
            lastError = errorText(engine, sql, path);
            return false;
        }
    }

    int result = sqlite3_step(prepared);
    // Named after the first step: a kept statement is prepared again inside it when another
    // program changed the table since, and its columns may then be others.
    if (columnNames) {
        columnNames->clear();
        // A firstNamedColumn of 1 leaves out the rowid column of "SELECT rowid, ...". Double
        // quotes are stripped from each name.
        for (int column = firstNamedColumn; column < sqlite3_column_count(prepared); ++column)
            columnNames->append(
                QString::fromUtf8(sqlite3_column_name(prepared, column)).remove(QLatin1Char('"')));
    }
    for (; result == SQLITE_ROW; result = sqlite3_step(prepared)) {
        if (!take(prepared)) {
            lastError = QStringLiteral("A leitura do arquivo de dados foi interrompida.");
            return false;
        }
    }
    if (result != SQLITE_DONE) {
        sqlite3_reset(prepared); // gives the step's own error to errmsg
        lastError = errorText(engine, sql, path);
        return false;
    }
    lastError.clear();
    readInStep = stepDepth > 0;
    return true;
}

std::vector<Row> Database::select(const QString& sql, const QVariantList& params, bool withRowid,
                                  QStringList* columnNames, const RowsReadStep& goOn)
{
    std::vector<Row> rows;
    if (!shared)
        return rows;
    // With withRowid, column 0 goes to Row::rowid and never into values.
    const int first = withRowid ? 1 : 0;
    const bool read = shared->eachRow(sql, params, columnNames, first, [&](sqlite3_stmt* row) {
        const int columnCount = sqlite3_column_count(row);
        Row read;
        if (withRowid)
            read.rowid = sqlite3_column_int64(row, 0);
        read.values.reserve(columnCount - first);
        for (int column = first; column < columnCount; ++column)
            read.values.append(valueOf(row, column));
        rows.push_back(std::move(read));
        // goOn receives the count of rows read so far. When it returns false the read stops,
        // eachRow fails, and the rows are cleared below. For example, a goOn that stops at 100
        // rows yields an empty vector.
        return !goOn || goOn(qsizetype(rows.size()));
    });
    if (!read)
        rows.clear();
    return rows;
}

RowStore Database::selectRows(const QString& sql, const QVariantList& params,
                              QStringList* columnNames)
{
    if (!shared)
        return RowStore();
    QStringList names;
    QStringList& named = columnNames ? *columnNames : names;
    RowStore rows;
    // Names always start from column 1, so the SQL must put rowid first.
    const bool read = shared->eachRow(sql, params, &named, 1, [&](sqlite3_stmt* row) {
        // Column names are filled after the first step and before take runs, so the store is sized
        // from them. It is rebuilt whenever its column count differs from the names.
        if (rows.columnCount() != named.size())
            rows = RowStore(int(named.size()));
        rows.appendEngineRow(row);
        return true;
    });
    if (!read)
        return RowStore();
    rows.squeeze();
    // Returned by name, not through a conditional: that would copy every column of the store.
    if (rows.columnCount() != named.size())
        return RowStore(int(named.size()));
    return rows;
}

bool Database::eachTextRow(const QString& sql, const QVariantList& params,
                           const std::function<void(qint64 rowid, const TextCells& cells)>& take)
{
    if (!shared)
        return false;
    TextCells cells;
    const bool read = shared->eachRow(sql, params, nullptr, 1, [&](sqlite3_stmt* row) {
        // The cells are reused from row to row. Each view points into the statement's memory and
        // is valid only during this call to take, so take must copy whatever it keeps.
        cells.resize(sqlite3_column_count(row) - 1);
        for (int column = 1; column <= cells.size(); ++column) {
            // SQL NULL yields nullptr and therefore nullopt. Numbers come back converted to text.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
            cells[column - 1] = text ? std::optional<QByteArrayView>(
                                           QByteArrayView(text, sqlite3_column_bytes(row, column)))
                                     : std::nullopt;
        }
        take(sqlite3_column_int64(row, 0), cells);
        return true;
    });
    return read;
}

// Each run of rising rowids (every batch, unless the file ran out of new rowids) is read in one
// statement, in rowid order, straight into the store.
void Database::appendStoredRows(RowStore& rows, const QString& table,
                                const std::vector<qint64>& rowids)
{
    const QString sql = QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid BETWEEN ? AND ? "
                                       "ORDER BY rowid")
                            .arg(quoted(table));
    auto next = rowids.begin();
    while (next != rowids.end()) {
        // This finds the first element that is not below the next one, which ends a strictly
        // rising run. For example, with rowids 3,5,9,4,6 the first read covers 3 to 9 and the next
        // covers 4 to 6.
        const auto runEnd = std::adjacent_find(next, rowids.end(), std::greater_equal<qint64>());
        const auto last = runEnd == rowids.end() ? runEnd - 1 : runEnd;
        if (shared) {
            shared->eachRow(sql, {*next, *last}, nullptr, 1, [&](sqlite3_stmt* row) {
                const qint64 rowid = sqlite3_column_int64(row, 0);
                // Rowids asked for but missing from the file get appendRow(rowid). Rows in the
                // range that were not asked for are skipped.
                for (; next <= last && *next < rowid; ++next)
                    rows.appendRow(*next);
                if (next <= last && *next == rowid &&
                    sqlite3_column_count(row) == rows.columnCount() + 1) {
                    rows.appendEngineRow(row);
                    ++next;
                }
                return true;
            });
        }
        // This covers the rest of the run after the read, or the whole run when there is no
        // connection or the read failed.
        for (; next <= last; ++next)
            rows.appendRow(*next);
    }
}

std::optional<Database::WriteMark> Database::writeMark() const
{
    sqlite3* engine = shared ? shared->openEngine() : nullptr;
    // No mark is given inside a transaction, since autocommit is off there.
    if (!engine || !sqlite3_get_autocommit(engine))
        return std::nullopt;
    // The engine learns of another program's writes when a statement looks at the file.
    if (!(shared->stepDepth > 0 && shared->readInStep) &&
        !shared->eachRow(QStringLiteral("PRAGMA data_version"), {}, nullptr, 0,
                         [](sqlite3_stmt*) { return true; }))
        return std::nullopt;
    return markOfLastRead();
}

std::optional<Database::WriteMark> Database::markOfLastRead() const
{
    sqlite3* engine = shared ? shared->openEngine() : nullptr;
    unsigned int version = 0;
    if (!engine || !sqlite3_get_autocommit(engine) ||
        sqlite3_file_control(engine, "main", SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK)
        return std::nullopt;
    // total_changes64 counts this connection's own writes, and the data version moves with commits
    // made by other connections. Two equal marks mean neither changed the file between them.
    return WriteMark{sqlite3_total_changes64(engine), version};
}

Database::Step::Step(const Database& file) : shared(file.shared)
{
    // Steps nest; stepDepth counts the ones alive.
    if (file.shared)
        ++file.shared->stepDepth;
}

Database::Step::~Step()
{
    // A weak reference means a Step that outlives the file does nothing. The last Step to end
    // clears readInStep.
    if (const std::shared_ptr<Shared> file = shared.lock(); file && --file->stepDepth == 0)
        file->readInStep = false;
}

} // namespace platform::db
