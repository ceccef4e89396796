#include "SqlFixture.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

template <typename Work> auto withConnection(const QString& path, Work work)
{
    const QString name = QUuid::createUuid().toString();
    decltype(work(std::declval<QSqlDatabase&>())) result{};
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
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

} // namespace

bool runSql(const QString& path, const QStringList& statements)
{
    return withConnection(path, [&](QSqlDatabase& database) {
        for (const QString& statement : statements) {
            QSqlQuery query(database);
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
        if (query.exec(sql) && query.next())
            return query.value(0);
        return QVariant();
    });
}
