/*
 * Test helpers that open a SQLite file through short-lived Qt connections to run statements, read
 * one value, dump every stored value, or overwrite a table's root page with zeros. EngineReads
 * attaches to an existing connection's sqlite3 handle. For each statement that finishes, it
 * records the text, the full-scan row steps and whether this was the statement's first run. It
 * also counts page cache misses from its construction on. Its per-table counts come from matching
 * the table name after FROM in each recorded statement.
 */
#include "SqlFixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <sqlite3.h>

#include <algorithm>

namespace {

// Each call uses a fresh connection named by a UUID, so no two calls share one. The database
// object lives in an inner scope because removeDatabase needs every handle to it gone first. If
// opening fails, the default-constructed result is returned: false, a null QVariant or an empty
// map.
template <typename Work> auto withConnection(const QString& path, Work work)
{
    const QString name = QUuid::createUuid().toString();
    decltype(work(std::declval<QSqlDatabase&>())) result{};
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        // Allows path to be a file: URI as well as a plain file path.
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        if (database.open())
            result = work(database);
        else
            qWarning("cannot open %s: %s", qPrintable(path),
                     qPrintable(database.lastError().text()));
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

// The statement reads the table: it names it after FROM.
bool readsTable(const QString& sql, const QString& table)
{
    // Matches FROM, then the escaped name with optional quotes, then whitespace or the end. For
    // table items, SELECT * FROM "items" WHERE id=1 matches, while FROM items_old and JOIN items
    // do not.
    const QRegularExpression from(
        QStringLiteral("\\bFROM\\s+\"?%1\"?(\\s|$)").arg(QRegularExpression::escape(table)),
        QRegularExpression::CaseInsensitiveOption);
    return from.match(sql).hasMatch();
}

} // namespace

bool runSql(const QString& path, const QStringList& statements)
{
    return withConnection(path, [&](QSqlDatabase& database) {
        for (const QString& statement : statements) {
            QSqlQuery query(database);
            // Stops at the first failing statement; the statements before it stay applied.
            if (!query.exec(statement)) {
                qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
                return false;
            }
        }
        return true;
    });
}

QVariant querySingle(const QString& path, const QString& sql)
{
    return withConnection(path, [&](QSqlDatabase& database) {
        QSqlQuery query(database);
        // Returns only the first column of the first row; no row, or a failing statement, gives a
        // null QVariant.
        if (query.exec(sql) && query.next())
            return query.value(0);
        return QVariant();
    });
}

bool blankTablePage(const QString& path, const QString& table)
{
    // Both reads use their own connections, which are closed before the file is opened directly.
    const qint64 pageSize = querySingle(path, QStringLiteral("PRAGMA page_size")).toLongLong();
    const qint64 page =
        querySingle(
            path, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(table))
            .toLongLong();
    QFile file(path);
    // Page numbers start at 1, and only page numbers above 1 are accepted. A table that is not
    // found gives page 0 and false. For example, page 3 with 4096-byte pages is zeroed from offset
    // 8192.
    return pageSize > 0 && page > 1 && file.open(QIODevice::ReadWrite) &&
           file.seek((page - 1) * pageSize) && file.write(QByteArray(pageSize, '\0')) == pageSize;
}

QMap<QString, QString> storedValues(const QString& path)
{
    return withConnection(path, [](QSqlDatabase& database) {
        QMap<QString, QString> values;
        for (const QString& table : database.tables()) {
            QSqlQuery query(database);
            // Tables that refuse a select with rowid are skipped.
            if (!query.exec(QStringLiteral("SELECT rowid, * FROM \"%1\"").arg(table)))
                continue;
            while (query.next()) {
                // Keys have the form table/rowid/field, for example items/7/name. Column 0 is the
                // rowid and is skipped, and NULL values are stored as the text NULL.
                const QString row = table + u'/' + query.value(0).toString() + u'/';
                const QSqlRecord fields = query.record();
                for (int field = 1; field < fields.count(); ++field)
                    values.insert(row + fields.fieldName(field),
                                  query.isNull(field) ? QStringLiteral("NULL")
                                                      : query.value(field).toString());
            }
        }
        return values;
    });
}

EngineReads::EngineReads(const QSqlDatabase& connection)
{
    // Only a handle whose type name is sqlite3* is taken. Any other driver leaves engine null, so
    // nothing is traced and the page counts stay at zero.
    const QVariant handle = connection.driver() ? connection.driver()->handle() : QVariant();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        engine = *static_cast<sqlite3* const*>(handle.constData());
    if (!engine) {
        qWarning("no engine behind the connection %s", qPrintable(connection.connectionName()));
        return;
    }
    // The profile trace calls onStatementEnd each time a statement finishes, with this as its
    // context. The connection must stay open while this object holds the hook.
    sqlite3_trace_v2(engine, SQLITE_TRACE_PROFILE, &EngineReads::onStatementEnd, this);
    // The cache misses so far become the baseline that pagesRead() subtracts.
    pagesBefore = pagesReadInAll();
}

EngineReads::~EngineReads()
{
    // A zero mask removes the hook, so no callback reaches this object after it is gone.
    if (engine)
        sqlite3_trace_v2(engine, 0, nullptr, nullptr);
}

int EngineReads::onStatementEnd(unsigned, void* self, void* statement, void*)
{
    auto* prepared = static_cast<sqlite3_stmt*>(statement);
    // The counters are read without resetting, so they are totals since the statement was
    // prepared. A RUN count of at most 1 marks a first run, so a cached statement run again does
    // not count as newly prepared.
    static_cast<EngineReads*>(self)->runs.append(
        {QString::fromUtf8(sqlite3_sql(prepared)),
         sqlite3_stmt_status(prepared, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0),
         sqlite3_stmt_status(prepared, SQLITE_STMTSTATUS_RUN, 0) <= 1});
    return 0;
}

int EngineReads::rowsScannedIn(const QString& table) const
{
    int rows = 0;
    for (const Run& run : runs) {
        // A run counts toward a table only if its text names that table right after FROM.
        if (readsTable(run.sql, table))
            rows += run.rowsScanned;
    }
    return rows;
}

int EngineReads::statementsReading(const QString& table) const
{
    return int(std::count_if(runs.begin(), runs.end(),
                             [&](const Run& run) { return readsTable(run.sql, table); }));
}

int EngineReads::statementsPrepared() const
{
    return int(
        std::count_if(runs.begin(), runs.end(), [](const Run& run) { return run.firstRun; }));
}

QStringList EngineReads::statements() const
{
    QStringList texts;
    for (const Run& run : runs)
        texts.append(run.sql);
    return texts;
}

int EngineReads::pagesReadInAll() const
{
    int pages = 0;
    int highest = 0;
    if (engine)
        sqlite3_db_status(engine, SQLITE_DBSTATUS_CACHE_MISS, &pages, &highest, 0);
    return pages;
}

int EngineReads::pagesRead() const
{
    // Gives the cache misses since this object was constructed.
    return pagesReadInAll() - pagesBefore;
}
