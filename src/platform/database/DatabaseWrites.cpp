#include "platform/database/DatabaseShared.h"
#include "platform/locale/Dates.h"
#include "platform/locale/Numbers.h"

#include "platform/database/EngineFailures.h"
#include "platform/database/EngineStatement.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUuid>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <io.h>
#endif

namespace platform::db {

namespace {

// Money keeps whole ten-thousandths in 64 bits, so up to 922.337.203.685.477 (and a fraction).
constexpr double largestMoney = 922337203685477.0;

bool beyondMoney(const QVariant& value)
{
    const std::optional<double> number = storedNumber(value);
    return number && std::abs(*number) > largestMoney;
}

// A value as its field stores it, made without copying the value: nothing (NULL), the number or
// text the field turns it into, or the value itself where the field keeps what it is given.
using StoredValue = std::variant<std::monostate, qint64, double, QString, const QVariant*>;

// A number field holds numbers only: the engine would keep any text it is given, where the
// files' first engine refused it.
std::optional<StoredValue> numberToStore(const TableInfo& table, int field, const QVariant& value)
{
    if (value.isNull())
        return &value;
    if (value.typeId() == QMetaType::QString &&
        static_cast<const QString*>(value.constData())->trimmed().isEmpty())
        return std::monostate();
    const std::optional<double> read = storedNumber(value);
    if (!read)
        return std::nullopt;
    const double number = *read;
    if (table.isMoney(field))
        return std::abs(number) > largestMoney ? std::nullopt
                                               : std::optional<StoredValue>(roundMoney(number));
    if (!table.isWholeNumber(field))
        return number;
    constexpr double largestWhole = 9007199254740992.0; // 2^53: beyond it doubles skip integers
    if (number != std::trunc(number) || std::abs(number) > largestWhole)
        return std::nullopt;
    return qint64(number);
}

// A date field holds ISO dates ("YYYY-MM-DD", with " HH:MM:SS" where a time is kept) or
// nothing; a date typed the user's way ("13/12/2026") is stored as ISO, other text refused.
std::optional<StoredValue> dateToStore(const QVariant& value)
{
    if (value.isNull())
        return &value;
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return std::monostate();
    if (fromStoredDate(text))
        return text;
    if (const std::optional<QDate> date = readDate(text))
        return date->toString(Qt::ISODate);
    return std::nullopt;
}

std::optional<StoredValue> storedValue(const TableInfo& table, int field, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return qint64(yesNo(value.toBool()).toLongLong());
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        break;
    }
    if (table.isDate(field))
        return dateToStore(value);
    if (table.isNumber(field))
        return numberToStore(table, field, value);
    return &value;
}

// The value as the field at `index` stores it; nothing, with what refused it, when it cannot be
// stored.
std::optional<StoredValue> valueToStore(const TableInfo& table, int index, const QVariant& value,
                                        std::optional<RefusedValue>* refused)
{
    std::optional<StoredValue> kept = storedValue(table, index, value);
    if (kept)
        return kept;
    if (table.isMoney(index) && beyondMoney(value)) {
        *refused =
            RefusedValue{table.fields[index],
                         QStringLiteral(" aceita valores de até 922.337.203.685.477, não \"%1\".")
                             .arg(value.toString())};
    } else {
        *refused = RefusedValue::notA(table.isDate(index) ? ValueKind::Date : ValueKind::Number,
                                      table.fields[index], value.toString());
    }
    return std::nullopt;
}

QVariant variantOf(const StoredValue& stored)
{
    return std::visit(
        [](const auto& kept) -> QVariant {
            using Kept = std::decay_t<decltype(kept)>;
            if constexpr (std::is_same_v<Kept, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<Kept, const QVariant*>)
                return *kept;
            else
                return kept;
        },
        stored);
}

// As bind() binds the value's QVariant, with the text converted into `textBuffer`, which must
// outlive the statement's next step.
int bindStored(sqlite3_stmt* statement, int position, const StoredValue& stored,
               QByteArray& textBuffer)
{
    return std::visit(
        [&](const auto& kept) {
            using Kept = std::decay_t<decltype(kept)>;
            if constexpr (std::is_same_v<Kept, std::monostate>)
                return sqlite3_bind_null(statement, position);
            else if constexpr (std::is_same_v<Kept, qint64>)
                return sqlite3_bind_int64(statement, position, kept);
            else if constexpr (std::is_same_v<Kept, double>)
                return sqlite3_bind_double(statement, position, kept);
            else if constexpr (std::is_same_v<Kept, QString>)
                return bindText(statement, position, kept, textBuffer);
            else if (kept->typeId() == QMetaType::QString &&
                     !static_cast<const QString*>(kept->constData())->isNull())
                return bindText(statement, position,
                                *static_cast<const QString*>(kept->constData()), textBuffer);
            else
                return bind(statement, position, *kept);
        },
        stored);
}

// The values of a write in field order; false with the error when one cannot be stored.
bool valuesToStore(const TableInfo& table, const FieldValues& values, QVariantList* stored,
                   std::optional<RefusedValue>* refused)
{
    for (const auto& [field, value] : values) {
        const std::optional<StoredValue> kept =
            valueToStore(table, table.indexOf(field), value, refused);
        if (!kept)
            return false;
        stored->append(variantOf(*kept));
    }
    return true;
}

QStringList namesOf(const FieldValues& values)
{
    QStringList names;
    names.reserve(values.size());
    for (const auto& [field, value] : values)
        names.append(field);
    return names;
}

QVariantList valuesOf(const FieldValues& values)
{
    QVariantList list;
    list.reserve(values.size());
    for (const auto& [field, value] : values)
        list.append(value);
    return list;
}

bool sameFields(const FieldValues& values, const QStringList& fields)
{
    return values.size() == fields.size() &&
           std::equal(values.cbegin(), values.cend(), fields.cbegin(),
                      [](const auto& value, const QString& field) { return value.first == field; });
}

// The INSERT of a batch's rows into the fields it names once for all of them, with the fields'
// places in the table.
struct PreparedInsert {
    QList<int> indexes;
    QString sql;
    Statement statement;
    // Each bound text as UTF-8, kept until the row is written and reused for the next row.
    std::vector<QByteArray> texts;
};

// The statement is missing when the engine refused it (its error on the engine's handle).
PreparedInsert prepareInsert(sqlite3* engine, const QString& table, const TableInfo& info,
                             const QStringList& fields)
{
    PreparedInsert insert;
    QStringList names;
    for (const QString& field : fields) {
        insert.indexes.append(info.indexOf(field));
        names.append(quoted(field));
    }
    insert.sql =
        names.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoted(table), names.join(QLatin1String(", ")),
                       QStringList(names.size(), QStringLiteral("?")).join(QLatin1String(", ")));
    sqlite3_stmt* prepared = nullptr;
    sqlite3_prepare16_v2(engine, insert.sql.utf16(), int(insert.sql.size() * sizeof(char16_t)),
                         &prepared, nullptr);
    insert.statement.reset(prepared);
    insert.texts.resize(size_t(fields.size()));
    return insert;
}

bool flushToDisk(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
#if defined(Q_OS_UNIX)
    return ::fsync(file.handle()) == 0;
#elif defined(Q_OS_WIN)
    return ::_commit(file.handle()) == 0;
#else
    return true;
#endif
}

// Where a copy is made before it takes its name: hidden, beside the target, one name per copy.
QString temporaryCopyName(const QFileInfo& target)
{
    return target.dir().filePath(
        QStringLiteral(".%1.%2.part")
            .arg(target.fileName(), QUuid::createUuid().toString(QUuid::Id128).left(12)));
}

// A copy still being made is written to all the time; one untouched this long was left by a
// copy that never ended (the program ended or the machine stopped), and so were the engine's
// files beside it: the rollback journal of the step run on the copy, or a side log and its index.
constexpr int staleCopySeconds = 60 * 60;

// The files of one copy that never ended, with the time the newest of them was written.
struct UnfinishedCopy {
    QDateTime lastWritten;
    QStringList paths; // the copy itself first: a journal never goes while its copy is there
};

void removeStaleCopies(const QDir& folder)
{
    static const QRegularExpression ours(
        QStringLiteral(R"(^(\..+\.[0-9a-f]{12}\.part)(-journal|-wal|-shm)?$)"));
    const QDateTime staleBefore = QDateTime::currentDateTime().addSecs(-staleCopySeconds);
    std::map<QString, UnfinishedCopy> copies;
    for (const QFileInfo& entry :
         folder.entryInfoList({QStringLiteral(".*.part*")}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = ours.match(entry.fileName());
        if (!match.hasMatch())
            continue;
        UnfinishedCopy& copy = copies[match.captured(1)];
        if (!copy.lastWritten.isValid() || entry.lastModified() > copy.lastWritten)
            copy.lastWritten = entry.lastModified();
        if (match.capturedLength(2) == 0)
            copy.paths.prepend(entry.absoluteFilePath());
        else
            copy.paths.append(entry.absoluteFilePath());
    }
    // A journal the copy still writes keeps the whole copy.
    for (const auto& [name, copy] : copies) {
        if (copy.lastWritten < staleBefore)
            for (const QString& path : copy.paths)
                QFile::remove(path);
    }
}

// Why VACUUM INTO failed: the source that could not be read, or the target that could not be
// written, never the temporary copy.
QString copyFailure(const QSqlError& error, const QString& source, const QFileInfo& target)
{
    const int code = error.nativeErrorCode().toInt() & 0xff;
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
        return failureText(error, {}, source);
    const QString shown = QDir::toNativeSeparators(target.absoluteFilePath());
    return QStringLiteral("A cópia não pôde ser gravada em %1.\r\n%2")
        .arg(shown, failureText(error, {}, target.absoluteFilePath()));
}

// The step on the made copy, through a connection of its own that is closed before the copy
// takes its name.
bool prepareCopy(const QString& temporary, const Database::CopyStep& prepare, QString* error)
{
    QString why;
    OpenError openError;
    Database copy = Database::open(temporary, {}, &openError);
    const bool done = copy.isOpen() && prepare(copy, why);
    if (!copy.isOpen())
        why = QStringLiteral("A cópia feita não pôde ser aberta.");
    copy = Database();
    if (error)
        *error = why;
    return done;
}

} // namespace

bool Database::insertRow(const QString& table, const FieldValues& values, qint64* rowid)
{
    std::vector<qint64> rowids;
    if (!insertRows(table, {values}, &rowids))
        return false;
    if (rowid)
        *rowid = rowids.front();
    return true;
}

// Each run of rows that set the same fields is one batch of those fields.
bool Database::insertRows(const QString& table, const QList<FieldValues>& rows,
                          std::vector<qint64>* rowids)
{
    if (rows.isEmpty())
        return insertRows(table, QStringList(), {}, rowids);
    for (auto run = rows.cbegin(); run != rows.cend();) {
        const QStringList fields = namesOf(*run);
        QList<QVariantList> values;
        for (; run != rows.cend() && sameFields(*run, fields); ++run)
            values.append(valuesOf(*run));
        if (!insertRows(table, fields, values, rowids))
            return false;
    }
    return true;
}

// The fields are checked and the statement prepared once for the batch; every row's values are
// bound to it with the engine's own calls.
bool Database::insertRows(const QString& table, const QStringList& fields,
                          const QList<QVariantList>& rows, std::vector<qint64>* rowids)
{
    if (!shared)
        return false;
    shared->refusedValue.reset();
    sqlite3* engine = shared->openEngine();
    if (!engine)
        return false;
    if (rows.isEmpty()) {
        shared->lastError.clear();
        return true;
    }
    const TableInfo* info = shared->tableToWrite(table, fields);
    if (!info)
        return false;
    PreparedInsert insert = prepareInsert(engine, table, *info, fields);
    sqlite3_stmt* statement = insert.statement.get();
    if (!statement) {
        shared->lastError = errorText(engine, insert.sql, shared->path);
        return false;
    }
    for (const QVariantList& values : rows) {
        if (values.size() != fields.size()) {
            shared->lastError =
                QStringLiteral("O comando de dados não recebeu o número de valores que pede.");
            return false;
        }
        for (int i = 0; i < values.size(); ++i) {
            const std::optional<StoredValue> kept =
                valueToStore(*info, insert.indexes[i], values[i], &shared->refusedValue);
            if (!kept)
                return shared->refuse();
            if (bindStored(statement, i + 1, *kept, insert.texts[size_t(i)]) != SQLITE_OK) {
                shared->lastError = errorText(engine, insert.sql, shared->path);
                return false;
            }
        }
        const int result = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (result != SQLITE_DONE) {
            shared->lastError = errorText(engine, insert.sql, shared->path);
            return false;
        }
        if (rowids)
            rowids->push_back(sqlite3_last_insert_rowid(engine));
    }
    shared->lastError.clear();
    return true;
}

int Database::Shared::runKeptWrite(const QString& sql, const QVariantList& params)
{
    sqlite3* engine = openEngine();
    if (!engine)
        return -1;
    Statement statement = takeStatement(engine, sql, &lastError);
    if (!statement)
        return -1;
    sqlite3_stmt* prepared = statement.get();
    const auto keep = qScopeGuard([&] { keepStatement(sql, std::move(statement)); });
    for (int i = 0; i < params.size(); ++i) {
        if (bind(prepared, i + 1, params[i]) != SQLITE_OK) {
            lastError = errorText(engine, sql, path);
            return -1;
        }
    }
    if (sqlite3_step(prepared) != SQLITE_DONE) {
        sqlite3_reset(prepared); // gives the step's own error to errmsg
        lastError = errorText(engine, sql, path);
        return -1;
    }
    lastError.clear();
    return sqlite3_changes(engine);
}

bool Database::updateRow(const QString& table, qint64 rowid, const FieldValues& values,
                         const FieldValues& asRead)
{
    const TableInfo* info = shared ? shared->tableToWrite(table, namesOf(values)) : nullptr;
    if (!info)
        return false;
    shared->rowChangedSinceRead = false;
    shared->refusedValue.reset();
    if (values.isEmpty())
        return true;
    if (!shared->tableToWrite(table, namesOf(asRead)))
        return false;
    QVariantList params;
    if (!valuesToStore(*info, values, &params, &shared->refusedValue))
        return shared->refuse();
    QStringList assignments;
    QStringList writtenFields;
    for (const auto& [field, value] : values) {
        assignments.append(quoted(field) + QLatin1String(" = ?"));
        writtenFields.append(field);
    }
    const QVariantList written = params;
    params.append(rowid);
    // IS compares as the engine stores: NULL with NULL, each value with its own type. A field
    // that already holds what this write stores in it loses nothing.
    QString unchanged;
    for (const auto& [field, value] : asRead) {
        const int column = nameIndex(writtenFields, field);
        unchanged += QStringLiteral(" AND (%1 IS ? OR %1 IS ?)").arg(quoted(field));
        params << value << (column >= 0 ? written.at(column) : value);
    }
    const int changed = shared->runKeptWrite(
        QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
            .arg(quoted(table), assignments.join(QLatin1String(", ")), unchanged),
        params);
    if (changed != 0)
        return changed > 0;
    QSqlQuery query(shared->connection);
    const bool rowStillThere =
        !asRead.isEmpty() &&
        shared->run(query, QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ?").arg(quoted(table)),
                    {rowid}) &&
        query.next();
    shared->rowChangedSinceRead = rowStillThere;
    shared->lastError = rowStillThere ? RowChangedByAnotherUser
                                      : QStringLiteral("O registro não está mais no arquivo.");
    return false;
}

bool Database::lastWriteFoundRowChanged() const
{
    return shared && shared->rowChangedSinceRead;
}

std::optional<RefusedValue> Database::lastRefusedValue() const
{
    return shared ? shared->refusedValue : std::nullopt;
}

std::optional<RefusedValue> Database::refusalOf(const QString& table, const QString& field,
                                                const QVariant& value) const
{
    const TableInfo* info = shared ? shared->table(table) : nullptr;
    const int index = info ? info->indexOf(field) : -1;
    std::optional<RefusedValue> refused;
    if (index >= 0)
        valueToStore(*info, index, value, &refused);
    return refused;
}

bool Database::deleteRow(const QString& table, qint64 rowid)
{
    if (!shared || !shared->tableToWrite(table, {}))
        return false;
    return shared->runKeptWrite(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(table)),
                                {rowid}) >= 0;
}

bool Database::compactedCopy(const QString& targetPath, QString* error, bool replaceExisting,
                             const CopyStep& prepare) const
{
    const auto failed = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    if (!isOpen())
        return failed(QStringLiteral("Nenhum arquivo de dados está aberto."));
    const QFileInfo target(targetPath);
    const QString shownTarget = QDir::toNativeSeparators(target.absoluteFilePath());
    if (target.isDir() || (!replaceExisting && (target.exists() || target.isSymLink())))
        return failed(QStringLiteral("O arquivo %1 já existe.").arg(shownTarget));
    if (!target.dir().exists())
        return failed(QStringLiteral("A pasta %1 não existe.")
                          .arg(QDir::toNativeSeparators(target.absolutePath())));
    if (!isWritable(QFileInfo(target.absolutePath())))
        return failed(
            QStringLiteral("A cópia não pôde ser gravada em %1: a pasta é somente leitura.")
                .arg(shownTarget));
    if (shared->transactionDepth > 0)
        return failed(QStringLiteral("Não é possível copiar o arquivo durante uma gravação."));

    removeStaleCopies(target.dir());
    const QString temporary = temporaryCopyName(target);
    // The engine's journal of a copy whose step failed half-way goes with the copy.
    const auto abandon = [&](const QString& why) {
        QFile::remove(temporary);
        QFile::remove(temporary + QLatin1String("-journal"));
        return failed(why);
    };
    QSqlQuery query(shared->connection);
    const QSqlError copyError =
        platform::db::run(query, QStringLiteral("VACUUM INTO ?"), {temporary});
    query.finish();
    if (copyError.isValid())
        return abandon(copyFailure(copyError, shared->path, target));
    if (prepare && !prepareCopy(temporary, prepare, error))
        return abandon(error ? *error : QString());
    // rename() puts the copy in the place of an existing file in one step.
    const auto moveIntoPlace = [&] {
        return replaceExisting ? std::rename(QFile::encodeName(temporary).constData(),
                                             QFile::encodeName(targetPath).constData()) == 0
                               : QFile::rename(temporary, targetPath);
    };
    if (!flushToDisk(temporary) || !moveIntoPlace())
        return abandon(QStringLiteral("A cópia não pôde ser gravada em %1.").arg(shownTarget));
    if (error)
        error->clear();
    return true;
}

} // namespace platform::db
