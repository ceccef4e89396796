#include "SqliteFloor.h"

#include <QElapsedTimer>

#include <cstdio>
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

// Steps every row of one prepared read, binding its parameters first; the rows are counted.
bool runRead(sqlite3* connection, const FloorRead& read, int* count)
{
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_prepare_v2(connection, read.sql.constData(), int(read.sql.size()), &statement,
                                 nullptr) == SQLITE_OK;
    for (int i = 0; ok && i < read.parameters.size(); ++i) {
        const QByteArray text = read.parameters[i].toUtf8();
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
        ok = step == SQLITE_DONE;
    }
    sqlite3_finalize(statement);
    return ok;
}

} // namespace

bench::Timing sqliteFloor(const QString& path, const std::vector<FloorRead>& reads, int* rows,
                          const std::function<bool(sqlite3*)>& setUp)
{
    QElapsedTimer clock;
    const double cpuStart = bench::cpuMs();
    clock.start();
    sqlite3* connection = nullptr;
    int count = 0;
    bool failed = sqlite3_open_v2(path.toUtf8().constData(), &connection, SQLITE_OPEN_READONLY,
                                  nullptr) != SQLITE_OK ||
                  (setUp && !setUp(connection));
    for (auto read = reads.begin(); !failed && read != reads.end(); ++read)
        failed = !runRead(connection, *read, &count);
    if (failed)
        std::printf("%s: %s\n", qPrintable(path), sqlite3_errmsg(connection));
    sqlite3_close(connection);
    const bench::Timing elapsed{clock.nsecsElapsed() / 1e6, bench::cpuMs() - cpuStart};
    *rows = count;
    return failed ? bench::Timing{-1, -1} : elapsed;
}

double sqliteFloor(const QString& path, const char* sql, std::optional<QString> parameter,
                   int* rows)
{
    return sqliteFloor(path, {{sql, parameter ? QStringList{*parameter} : QStringList()}}, rows)
        .wallMs;
}
