#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

namespace platform::db {

// Why a data file could not be opened; the caller turns it into its own message.
enum class OpenFailure { None, Missing, NotADatabase, Locked, MissingTable, MissingField };

struct OpenError {
    OpenFailure failure = OpenFailure::None;
    QString detail; // the file, table or field concerned, or the engine's text
};

// A table the caller relies on, with the fields it reads or writes.
struct TableRequirement {
    QString table;
    QStringList fields;
};

struct OpenOptions {
    QList<TableRequirement> requirements;
    bool userPicked = false; // a file the user chose: its schema is not trusted
};

// One row read from a table or query: SQLite's rowid (0 for read-only queries) and the
// values in field order.
struct Row {
    qint64 rowid = 0;
    QVariantList values;
};

// A handle on the one shared connection to a data file. Copies share the connection;
// it closes when the last handle goes. Opening never creates a file.
class Database {
public:
    Database() = default;

    static Database open(const QString& path, const OpenOptions& options, OpenError* error);

    bool isOpen() const;
    QString path() const;
    QSqlDatabase connection() const;
    QString lastError() const;

    QStringList tables() const;
    QStringList fields(const QString& table) const; // in declared order
    bool hasField(const QString& table, const QString& field) const;
    bool isMoneyField(const QString& table, const QString& field) const; // declared CURRENCY

    // Runs one statement with bound values; false with lastError() on failure.
    bool exec(const QString& sql, const QVariantList& params = {});
    // Runs a SELECT with bound values and fetches every row, finishing the query.
    // The first column is taken as the rowid when withRowid is set.
    std::vector<Row> select(const QString& sql, const QVariantList& params = {},
                            bool withRowid = false, QStringList* columnNames = nullptr);

    bool beginTransaction();
    bool commit();
    bool rollback();

    // The "compacted copy": VACUUM INTO a temporary name in the target's folder, renamed
    // into place once complete. Refuses an existing target.
    bool compactedCopy(const QString& targetPath, QString* error) const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared;
};

// Quotes an identifier that was checked against the table's fields.
QString quoted(const QString& identifier);

// Money is kept to four decimals and summed exactly in ten-thousandths.
double roundMoney(double value);
qint64 toTenThousandths(double value);
double fromTenThousandths(qint64 value);

} // namespace platform::db
