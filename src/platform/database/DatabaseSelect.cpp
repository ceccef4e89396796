// Database::select reads its rows with the engine's own interface on the connection's handle:
// going through QSqlQuery cached every row once more and copied each value out of that cache.
// Values are bound and read exactly as the Qt driver binds and reads them, so a row holds the
// same types either way: NULL as a null text, whole numbers as 64-bit integers, real numbers
// as doubles, text as text and blobs as byte arrays.
#include "platform/database/DatabaseShared.h"
#include "platform/database/EngineFailures.h"

#include <QDateTime>
#include <QSqlDriver>

#include <sqlite3.h>

#include <memory>

namespace platform::db {

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// What the driver binds as NULL: nothing, or a null text, byte array or date, or a time or
// date and time that is not valid.
bool isNullParam(const QVariant& value)
{
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(value.constData())->isNull();
    case QMetaType::QDateTime:
        return !value.toDateTime().isValid();
    case QMetaType::QDate:
        return value.toDate().isNull();
    case QMetaType::QTime:
        return !value.toTime().isValid();
    default:
        return false;
    }
}

int bindText(sqlite3_stmt* statement, int position, const QString& text)
{
    return sqlite3_bind_text16(statement, position, text.utf16(),
                               int(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
}

int bind(sqlite3_stmt* statement, int position, const QVariant& value)
{
    if (isNullParam(value))
        return sqlite3_bind_null(statement, position);
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(statement, position, bytes.constData(), int(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(statement, position, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, position, value.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, position, value.toLongLong());
    case QMetaType::QDateTime:
        return bindText(statement, position, value.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        return bindText(statement, position, value.toTime().toString(u"hh:mm:ss.zzz"));
    default:
        return bindText(statement, position, value.toString());
    }
}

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
    default: {
        const auto* text = static_cast<const QChar*>(sqlite3_column_text16(statement, column));
        return QString(text, sqlite3_column_bytes16(statement, column) / int(sizeof(QChar)));
    }
    }
}

QString errorText(sqlite3* engine, const QString& sql, const QString& path)
{
    return failureText(sqlite3_extended_errcode(engine), QString::fromUtf8(sqlite3_errmsg(engine)),
                       sql, path);
}

} // namespace

sqlite3* engineHandle(const QSqlDatabase& connection)
{
    const QVariant handle = connection.driver() ? connection.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

std::vector<Row> Database::select(const QString& sql, const QVariantList& params, bool withRowid,
                                  QStringList* columnNames)
{
    std::vector<Row> rows;
    if (!shared)
        return rows;
    sqlite3* engine = engineHandle(shared->connection);
    if (!engine || !shared->connection.isOpen()) {
        shared->lastError = QStringLiteral("Nenhum arquivo de dados está aberto.");
        return rows;
    }
    sqlite3_stmt* prepared = nullptr;
    const void* tail = nullptr;
    const int prepareResult = sqlite3_prepare16_v2(
        engine, sql.utf16(), int(sql.size() * sizeof(char16_t)), &prepared, &tail);
    const Statement statement(prepared);
    if (prepareResult != SQLITE_OK) {
        shared->lastError = errorText(engine, sql, shared->path);
        return rows;
    }
    if (tail && !QString(static_cast<const QChar*>(tail)).trimmed().isEmpty()) {
        shared->lastError = QStringLiteral("O comando de dados tem mais de uma instrução.");
        return rows;
    }
    if (sqlite3_bind_parameter_count(prepared) != params.size()) {
        shared->lastError =
            QStringLiteral("O comando de dados não recebeu o número de valores que pede.");
        return rows;
    }
    for (int i = 0; i < params.size(); ++i) {
        if (bind(prepared, i + 1, params[i]) != SQLITE_OK) {
            shared->lastError = errorText(engine, sql, shared->path);
            return rows;
        }
    }

    const int columnCount = sqlite3_column_count(prepared);
    const int first = withRowid ? 1 : 0;
    if (columnNames) {
        columnNames->clear();
        for (int column = first; column < columnCount; ++column)
            columnNames->append(
                QString::fromUtf8(sqlite3_column_name(prepared, column)).remove(QLatin1Char('"')));
    }
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(prepared)) == SQLITE_ROW) {
        Row row;
        if (withRowid)
            row.rowid = sqlite3_column_int64(prepared, 0);
        row.values.reserve(columnCount - first);
        for (int column = first; column < columnCount; ++column)
            row.values.append(valueOf(prepared, column));
        rows.push_back(std::move(row));
    }
    if (result != SQLITE_DONE) {
        sqlite3_reset(prepared); // gives the step's own error to errmsg
        shared->lastError = errorText(engine, sql, shared->path);
        rows.clear();
        return rows;
    }
    shared->lastError.clear();
    return rows;
}

} // namespace platform::db
