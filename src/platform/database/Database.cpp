#include "platform/database/DatabaseShared.h"
#include "platform/database/EngineFailures.h"
#include "platform/database/TextMatch.h"

#include <QFileInfo>
#include <QUrl>

namespace platform::db {

namespace {

// A statement waits this long for another connection's lock; past it the file is locked.
constexpr int busyTimeoutMilliseconds = 250;

// Any code not listed, including an error with no native code (toInt() gives 0), becomes
// NotADatabase.
OpenError openErrorOf(const QSqlError& error)
{
    enum { busy = 5, locked = 6, corrupt = 11, cannotOpen = 14 }; // the engine's primary codes
    // Extended result codes keep the primary code in the low byte, so an extended busy code such
    // as 261 masks to 5 and reads as Locked.
    switch (error.nativeErrorCode().toInt() & 0xff) {
    case busy:
    case locked:
        return {OpenFailure::Locked, engineText(error)};
    case corrupt:
        return {OpenFailure::Damaged, engineText(error)};
    case cannotOpen:
        return {OpenFailure::Missing, engineText(error)};
    default:
        return {OpenFailure::NotADatabase, engineText(error)};
    }
}

// A URI that opens the file for reading and writing, or only reading, but never creates it.
QString uriForExistingFile(const QString& absolutePath, bool readOnly)
{
    const QString path =
        absolutePath.startsWith(QLatin1Char('/')) ? absolutePath : QLatin1Char('/') + absolutePath;
    return QLatin1String("file://") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/:")) +
           QLatin1String(readOnly ? "?mode=ro" : "?mode=rw");
}

} // namespace

QString engineText(const QSqlError& error)
{
    // Prefers the driver's database text, falling back to the combined text when the driver gave
    // none.
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

QString failureText(const QSqlError& error, const QString& sql, const QString& path)
{
    return failureText(error.nativeErrorCode().toInt(), engineText(error), sql, path);
}

// Parameters bind positionally in list order. On success an invalid QSqlError comes back and the
// query stays active, so callers can step its rows.
QSqlError run(QSqlQuery& query, const QString& sql, const QVariantList& params)
{
    if (!query.prepare(sql))
        return query.lastError();
    for (const QVariant& param : params)
        query.addBindValue(param);
    if (!query.exec())
        return query.lastError();
    return {};
}

Database::Shared::~Shared()
{
    keptStatements.clear(); // the engine closes no connection with statements still prepared
    connection.close();
    connection = QSqlDatabase();
    // The handle is reset first so that no QSqlDatabase copy held here still names the connection
    // when Qt removes it.
    QSqlDatabase::removeDatabase(connectionName);
}

bool Database::Shared::run(QSqlQuery& query, const QString& sql, const QVariantList& params)
{
    const QSqlError error = platform::db::run(query, sql, params);
    // Success clears lastError, which is why lastError() is empty after a call that worked.
    lastError = error.isValid() ? failureText(error, sql, path) : QString();
    return !error.isValid();
}

bool Database::Shared::run(const QString& sql, const QVariantList& params)
{
    QSqlQuery query(connection);
    return run(query, sql, params);
}

void TableInfo::addField(const QString& name, const QString& declaredType)
{
    // Examples: "varchar(40)" contains CHAR and is not a number; "DOUBLE" is; an empty type is
    // not; "CURRENCY" contains none of the words, so it is both money and a number; "DATETIME"
    // counts as a date.
    const QString type = declaredType.trimmed().toUpper();
    const auto has = [&](const char* word) { return type.contains(QLatin1String(word)); };
    Kind kind;
    kind.whole = has("INT");
    // The engine's column affinity rules, in its order.
    kind.number =
        kind.whole || !(has("CHAR") || has("CLOB") || has("TEXT") || has("BLOB") || type.isEmpty());
    kind.money = type == QLatin1String("CURRENCY");
    kind.date = type.startsWith(QLatin1String("DATE"));
    fields.append(name);
    kinds.append(kind);
}

const TableInfo* Database::Shared::table(const QString& name)
{
    // Only found tables are cached, so a failed lookup asks the file again on the next call.
    const QString key = foldedName(name);
    if (const auto found = tables.constFind(key); found != tables.constEnd())
        return &found.value();
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    if (platform::db::run(query, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"),
                          {name})
            .isValid())
        return nullptr;
    TableInfo info;
    while (query.next()) {
        info.addField(query.value(0).toString(), query.value(1).toString());
    }
    if (info.fields.isEmpty())
        return nullptr;
    return &tables.insert(key, info).value();
}

OpenError Database::Shared::check(const OpenOptions& options)
{
    QSqlQuery query(connection);
    // Runs before the first read of the schema, so a chosen file's views and triggers are read
    // under it.
    if (options.userPicked) {
        if (const QSqlError error =
                platform::db::run(query, QStringLiteral("PRAGMA trusted_schema = OFF"), {});
            error.isValid())
            return openErrorOf(error);
    }
    // Counting the schema's rows makes the engine read the file's header and schema now, so a
    // locked, damaged or foreign file fails here with its code.
    if (const QSqlError error =
            platform::db::run(query, QStringLiteral("SELECT count(*) FROM sqlite_master"), {});
        error.isValid())
        return openErrorOf(error);
    // Releases the statement before the same query object runs the next one.
    query.finish();
    if (options.checkWhole) {
        if (const QSqlError error =
                platform::db::run(query, QStringLiteral("PRAGMA integrity_check"), {});
            error.isValid())
            return openErrorOf(error);
        // A sound file gives exactly one row, "ok"; otherwise the first problem reported is the
        // detail, or empty text when there was no row at all.
        const QString verdict = query.next() ? query.value(0).toString() : QString();
        const bool sound = verdict == QLatin1String("ok") && !query.next();
        query.finish();
        if (!sound)
            return {OpenFailure::Damaged, verdict};
    }
    // Requirements are checked in order, and the first missing table or field ends the check.
    for (const TableRequirement& requirement : options.requirements) {
        const TableInfo* info = table(requirement.table);
        if (!info)
            return {OpenFailure::MissingTable, requirement.table};
        for (const QString& field : requirement.fields) {
            if (info->indexOf(field) < 0)
                return {OpenFailure::MissingField, field, requirement.table};
        }
    }
    return {};
}

// Rollback journal (a file with a side log cannot be copied like a document) and every
// commit on disk before it returns.
OpenError Database::Shared::makeWritesDurable()
{
    QSqlQuery query(connection);
    for (const char* pragma : {"PRAGMA journal_mode = DELETE", "PRAGMA synchronous = FULL"}) {
        if (const QSqlError error = platform::db::run(query, QLatin1String(pragma), {});
            error.isValid())
            return openErrorOf(error);
    }
    return {};
}

// Reads fill row stores or go by key, so the engine's cache keeps a few of the file's pages (the
// paths a read by key takes again) instead of its own two megabytes, which would hold the file a
// second time at a read's peak. A transaction's changed pages still stay out of the file until
// as many as before, the spill threshold kept at the engine's own. A connection the engine does
// not take this on keeps its own cache, and reads as well.
void Database::Shared::keepFewPagesCached()
{
    QSqlQuery query(connection);
    if (platform::db::run(query, QStringLiteral("PRAGMA cache_spill"), {}).isValid() ||
        !query.next())
        return;
    const QString ownSpill = query.value(0).toString();
    query.finish();
    // A negative cache_size counts kibibytes, so -64 asks for 64 KiB. Failures of these two are
    // ignored.
    for (const QString& pragma : {QStringLiteral("PRAGMA cache_size = -64"),
                                  QStringLiteral("PRAGMA cache_spill = ") + ownSpill})
        platform::db::run(query, pragma, {});
}

const TableInfo* Database::Shared::tableToWrite(const QString& name, const QStringList& fields)
{
    // Leaves in lastError the user's message naming the missing table, or the first unknown field
    // in the order given.
    const TableInfo* info = table(name);
    if (!info) {
        lastError = QStringLiteral("A tabela %1 não existe no arquivo.").arg(name);
        return nullptr;
    }
    for (const QString& field : fields) {
        if (info->indexOf(field) < 0) {
            lastError = QStringLiteral("O campo %1 não existe na tabela %2.").arg(field, name);
            return nullptr;
        }
    }
    return info;
}

Database Database::open(const QString& path, const OpenOptions& options, OpenError* error)
{
    // Weak pointers, so the map never keeps a file open: once its last handle goes, lock() gives
    // null and a fresh connection replaces the stale entry. The counter gives every connection a
    // Qt name never used before.
    static QHash<QString, std::weak_ptr<Shared>> openFiles; // by canonical path
    static int connectionCount = 0;
    const auto failed = [&](const OpenError& reason) {
        if (error)
            *error = reason;
        return Database();
    };
    const QFileInfo file(path);
    // A folder is NotAFile; nothing at the path is Missing.
    if (file.exists() && !file.isFile())
        return failed({OpenFailure::NotAFile, path});
    if (!file.isFile())
        return failed({OpenFailure::Missing, path});
    // Tried before writing, so that a file that cannot be read is never called read-only.
    if (!isReadable(file))
        return failed({OpenFailure::Unreadable, path});
    const QString key = file.canonicalFilePath();
    if (!options.readOnly) {
        if (const QString refusal = writeRefusal(path); !refusal.isEmpty())
            return failed({OpenFailure::ReadOnly, refusal});
    }

    Database database;
    // Read-only opens neither look up nor enter the map.
    if (!options.readOnly)
        database.shared = openFiles.value(key).lock();
    const bool fresh = !database.shared;
    if (fresh) {
        database.shared = std::make_shared<Shared>();
        Shared& shared = *database.shared;
        shared.path = file.absoluteFilePath();
        shared.connectionName = QStringLiteral("platform.db.%1").arg(++connectionCount);
        shared.connection =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), shared.connectionName);
        shared.connection.setDatabaseName(uriForExistingFile(shared.path, options.readOnly));
        shared.connection.setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1%2")
                .arg(busyTimeoutMilliseconds)
                .arg(options.readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
        // Returning here destroys the local handle's Shared, whose destructor closes and removes
        // the connection, so a failed open leaves nothing behind.
        if (!shared.connection.open())
            return failed(openErrorOf(shared.connection.lastError()));
        if (!installTextMatch(shared.connection))
            return failed(
                {OpenFailure::NotADatabase,
                 QStringLiteral(
                     "A comparação de textos do banco de dados não pôde ser preparada.")});
    }
    // Runs even on a shared connection, so each caller's own requirements and checks hold.
    OpenError failure = database.shared->check(options);
    if (failure.failure == OpenFailure::None && fresh) {
        database.shared->keepFewPagesCached();
        if (!options.readOnly)
            failure = database.shared->makeWritesDurable();
    }
    if (failure.failure != OpenFailure::None)
        return failed(failure);
    // Registered only after every check passed, so a later writable open never shares a connection
    // that failed.
    if (fresh && !options.readOnly)
        openFiles.insert(key, database.shared);
    if (error)
        *error = {};
    return database;
}

bool Database::isOpen() const
{
    return shared && shared->connection.isOpen();
}

QString Database::path() const
{
    return shared ? shared->path : QString();
}

QSqlDatabase Database::connection() const
{
    return shared ? shared->connection : QSqlDatabase();
}

QString Database::lastError() const
{
    return shared ? shared->lastError : QStringLiteral("Nenhum arquivo de dados está aberto.");
}

QStringList Database::tables() const
{
    QStringList names;
    if (!shared)
        return names;
    QSqlQuery query(shared->connection);
    query.setForwardOnly(true);
    // The escape makes "_" literal, so the engine's "sqlite_" tables are hidden while a user table
    // such as "sqliteX" stays listed.
    if (!shared->run(query,
                     QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                    "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid")))
        return names;
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

bool Database::hasTable(const QString& table) const
{
    return shared && shared->table(table);
}

QStringList Database::fields(const QString& table) const
{
    const TableInfo* info = shared ? shared->table(table) : nullptr;
    return info ? info->fields : QStringList();
}

bool Database::hasField(const QString& table, const QString& field) const
{
    const TableInfo* info = shared ? shared->table(table) : nullptr;
    return info && info->indexOf(field) >= 0;
}

bool Database::isMoneyField(const QString& table, const QString& field) const
{
    const TableInfo* info = shared ? shared->table(table) : nullptr;
    const int index = info ? info->indexOf(field) : -1;
    return index >= 0 && info->isMoney(index);
}

bool Database::isNumberField(const QString& table, const QString& field) const
{
    const TableInfo* info = shared ? shared->table(table) : nullptr;
    const int index = info ? info->indexOf(field) : -1;
    return index >= 0 && info->isNumber(index);
}

bool Database::exec(const QString& sql, const QVariantList& params)
{
    if (!shared)
        return false;
    QSqlQuery query(shared->connection);
    const bool done = shared->run(query, sql, params);
    // Finishing releases the statement, so a SELECT run through exec() holds no read open.
    query.finish();
    return done;
}

void Database::addControl(DataControl* control)
{
    // Binding a control twice keeps its first place; the list keeps the order of binding.
    if (shared && !shared->controls.contains(control))
        shared->controls.append(control);
}

void Database::removeControl(DataControl* control)
{
    if (shared)
        shared->controls.removeOne(control);
}

QList<DataControl*> Database::controls() const
{
    return shared ? shared->controls : QList<DataControl*>();
}

bool Database::beginTransaction()
{
    if (!shared)
        return false;
    // Only the outermost call sends BEGIN; inner ones just deepen the count and clear lastError.
    if (shared->transactionDepth == 0 && !shared->run(QStringLiteral("BEGIN")))
        return false;
    ++shared->transactionDepth;
    shared->lastError.clear();
    return true;
}

bool Database::commit()
{
    if (!shared || shared->transactionDepth == 0) {
        if (shared)
            shared->lastError = QStringLiteral("Nenhuma transação está aberta.");
        return false;
    }
    // An inner commit only decrements. Example: begin, begin, rollback (depth 1, rollbackOnly),
    // commit: depth reaches 0, ROLLBACK runs, and the call returns false.
    if (--shared->transactionDepth > 0)
        return true;
    if (shared->rollbackOnly) {
        shared->rollbackOnly = false;
        shared->run(QStringLiteral("ROLLBACK"));
        shared->lastError = QStringLiteral("Uma parte da gravação falhou: nada foi gravado.");
        return false;
    }
    if (shared->run(QStringLiteral("COMMIT")))
        return true;
    // A failed COMMIT is rolled back, and lastError keeps the COMMIT's error rather than the
    // ROLLBACK's result.
    const QString failure = shared->lastError;
    shared->run(QStringLiteral("ROLLBACK"));
    shared->lastError = failure;
    return false;
}

bool Database::rollback()
{
    if (!shared || shared->transactionDepth == 0)
        return false;
    if (--shared->transactionDepth > 0) {
        // An inner rollback sends nothing to the engine; it marks the outer transaction so that
        // its commit undoes everything.
        shared->rollbackOnly = true;
        return true;
    }
    shared->rollbackOnly = false;
    return shared->run(QStringLiteral("ROLLBACK"));
}

bool Database::inTransaction(const std::function<bool()>& work)
{
    // When BEGIN fails, the work never runs.
    if (!beginTransaction())
        return false;
    if (work())
        return commit();
    // Saved because rollback() overwrites lastError, clearing it when the ROLLBACK itself
    // succeeds.
    const QString failure = shared->lastError;
    rollback();
    shared->lastError = failure;
    return false;
}

} // namespace platform::db
