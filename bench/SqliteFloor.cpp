/*
 * Runs SQLite statements straight through the C library, one connection per FloorConnection. Each
 * FloorRead goes through runRead, which prepares it, binds its parameters as text or NULL, steps
 * every row while reading each column with readValue, and finalizes it. A failed open, bind or
 * step goes to failOn, which prints the path and the connection's last error and exits.
 * sqliteFloor and sqliteWrite each build a temporary connection for a single run, so opening and
 * closing the file happen inside that call.
 */
#include "SqliteFloor.h"

#include "FloorText.h"

#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace {

// Reads one value in its stored type, as a model does before converting it (these library calls
// are not left out by the optimiser, so their results need not be kept).
void readValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        sqlite3_column_int64(statement, column);
        break;
    case SQLITE_FLOAT:
        sqlite3_column_double(statement, column);
        break;
    case SQLITE_TEXT:
        sqlite3_column_text(statement, column);
        sqlite3_column_bytes(statement, column);
        break;
    case SQLITE_BLOB:
        sqlite3_column_blob(statement, column);
        sqlite3_column_bytes(statement, column);
        break;
    }
}

// Steps every row of one prepared statement, binding its parameters first; the rows are counted.
bool runRead(sqlite3* connection, const FloorRead& read, int* count)
{
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_prepare_v2(connection, read.sql.constData(), int(read.sql.size()), &statement,
                                 nullptr) == SQLITE_OK;
    // Parameters are 1-based in SQLite, hence i + 1; ok is part of the loop's condition, so
    // binding stops at the first failure.
    for (int i = 0; ok && i < read.parameters.size(); ++i) {
        if (read.parameters[i].isNull()) {
            ok = sqlite3_bind_null(statement, i + 1) == SQLITE_OK;
            continue;
        }
        const QByteArray text = read.parameters[i].toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `text` is
        // destroyed at the end of each iteration.
        ok = sqlite3_bind_text(statement, i + 1, text.constData(), int(text.size()),
                               SQLITE_TRANSIENT) == SQLITE_OK;
    }
    if (ok) {
        const int columns = sqlite3_column_count(statement);
        int step;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            for (int column = 0; column < columns; ++column)
                readValue(statement, column);
            ++*count;
        }
        // The loop ends on any code other than SQLITE_ROW, and only SQLITE_DONE counts as success.
        // Rows stepped before an error stay added to *count.
        ok = step == SQLITE_DONE;
    }
    // Reached on every path, including a failed prepare that left statement null, which
    // sqlite3_finalize accepts.
    sqlite3_finalize(statement);
    return ok;
}

// Reads the error from the connection before exiting, so it must get the handle that failed; it
// never returns.
void failOn(const QString& path, sqlite3* connection)
{
    std::printf("floor on %s: %s\n", qPrintable(path), sqlite3_errmsg(connection));
    std::exit(1);
}

} // namespace

QString floorParameter(const QVariant& value)
{
    // A null variant becomes a null QString, which runRead binds as NULL rather than as empty
    // text.
    return value.isNull() ? QString() : value.toString();
}

FloorConnection::FloorConnection(const QString& path, Access access) : path(path)
{
    const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    // The flags lack SQLITE_OPEN_CREATE, so a missing file fails instead of being created. A
    // failed installFoldingText also ends the program.
    if (sqlite3_open_v2(path.toUtf8().constData(), &connection, flags, nullptr) != SQLITE_OK ||
        !bench::installFoldingText(connection))
        failOn(path, connection);
}

FloorConnection::~FloorConnection()
{
    sqlite3_close(connection);
}

// count accumulates the rows of all statements together; the first statement that fails exits
// instead of returning.
int FloorConnection::run(const std::vector<FloorRead>& statements)
{
    int count = 0;
    for (const FloorRead& statement : statements)
        if (!runRead(connection, statement, &count))
            failOn(path, connection);
    return count;
}

int sqliteFloor(const QString& path, const std::vector<FloorRead>& reads)
{
    // The temporary connection lives only for this call, so the file's open and close are part of
    // what the caller times.
    return FloorConnection(path, FloorConnection::Access::ReadOnly).run(reads);
}

int sqliteWrite(const QString& path, const std::vector<FloorRead>& statements)
{
    return FloorConnection(path, FloorConnection::Access::ReadWrite).run(statements);
}
