#pragma once

// The connection behind every handle on one data file; for the layer's own sources only.

#include "platform/database/Database.h"
#include "platform/database/EngineStatement.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <utility>
#include <vector>

namespace platform::db {

struct TableInfo {
    QStringList fields;

    // Each field's kind is read from its declared type once: a batch of writes asks for every value
    // it stores.
    void addField(const QString& name, const QString& declaredType);
    int indexOf(const QString& field) const { return nameIndex(fields, field); }
    bool isMoney(int field) const { return kinds[field].money; }
    bool isNumber(int field) const { return kinds[field].number; }
    bool isWholeNumber(int field) const { return kinds[field].whole; }
    // Declared "DATE TEXT": text affinity, holding ISO dates.
    bool isDate(int field) const { return kinds[field].date; }

  private:
    struct Kind {
        bool number = false;
        bool whole = false;
        bool money = false;
        bool date = false;
    };
    QList<Kind> kinds;
};

// A name as the engine keys it: ASCII letters in lower case, every other character as it is.
QString foldedName(const QString& name);
QString engineText(const QSqlError& error);
// A failed statement's error in the user's words (EngineFailures.h).
QString failureText(const QSqlError& error, const QString& sql, const QString& path);
// Prepares, binds and runs one statement; the error when it fails.
QSqlError run(QSqlQuery& query, const QString& sql, const QVariantList& params);
// The engine's own handle behind the connection; nothing when it is not the engine's.
sqlite3* engineHandle(const QSqlDatabase& connection);

struct Database::Shared {
    QString path;
    QString connectionName;
    QSqlDatabase connection;
    QString lastError;
    QHash<QString, TableInfo> tables; // by folded name; no code alters a table
    int transactionDepth = 0;
    bool rollbackOnly = false;
    bool rowChangedSinceRead = false;         // by the last updateRow()
    std::optional<RefusedValue> refusedValue; // by the last insert or update
    QList<DataControl*> controls;
    // Statements kept prepared by their text, the last run first: a move to another record runs
    // the same few reads with other values, and parsing them again was a sixth of its reads.
    std::vector<std::pair<QString, Statement>> keptStatements;
    int stepDepth = 0;       // of the Steps alive on the file
    bool readInStep = false; // a statement of the step looked at the file

    ~Shared();
    // The refused value's message as the error, naming its field; false.
    bool refuse()
    {
        lastError = refusedValue->message(refusedValue->field);
        return false;
    }
    // The engine's handle on the open connection; nothing, with lastError, when it is closed.
    sqlite3* openEngine();
    // Runs a SELECT with bound values, handing each row to `take` while it is current, until
    // `take` returns false; the names of the columns from firstNamedColumn on go to columnNames.
    // False with lastError, a read stopped by `take` included.
    bool eachRow(const QString& sql, const QVariantList& params, QStringList* columnNames,
                 int firstNamedColumn, const std::function<bool(sqlite3_stmt*)>& take);
    // The kept statement with this text, taken out while it runs, or one prepared now; nothing,
    // with the reason in `error`, when the engine refuses it or it holds more than one statement.
    Statement takeStatement(sqlite3* engine, const QString& sql, QString* error);
    // Keeps a statement taken for its text, reset and with its values unbound, for the next run.
    void keepStatement(const QString& sql, Statement statement);
    // Runs a write through the kept statement of its text (a row written again and again runs
    // the same text with other values): the rows it changed, or -1 with lastError.
    int runKeptWrite(const QString& sql, const QVariantList& params);
    // Runs one statement, keeping its error (or none) as lastError.
    bool run(QSqlQuery& query, const QString& sql, const QVariantList& params = {});
    bool run(const QString& sql, const QVariantList& params = {});
    const TableInfo* table(const QString& name); // nothing when the file has no such table
    // The table, or nothing with lastError when it or one of the fields is absent.
    const TableInfo* tableToWrite(const QString& name, const QStringList& fields);
    // The file is readable and holds the tables and fields asked for.
    OpenError check(const OpenOptions& options);
    OpenError makeWritesDurable();
    void keepFewPagesCached();
};

} // namespace platform::db
