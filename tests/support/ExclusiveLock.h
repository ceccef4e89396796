/*
 * Takes an exclusive lock on a data file through an SQLite connection of its own, by the exclusive
 * locking mode and an exclusive transaction begun and never ended; the destructor closes and
 * removes the connection.
 */
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

// Another program holding a data file under an exclusive lock until it goes.
class ExclusiveLock {
  public:
    // A fresh name per lock, so that two locks never share a connection.
    explicit ExclusiveLock(const QString& path) : name(QUuid::createUuid().toString())
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        // When the file cannot be opened, the query runs on an invalid connection, its exec fails
        // and held stays false.
        QSqlQuery query(database.open() ? database : QSqlDatabase());
        held = query.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")) &&
               query.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~ExclusiveLock()
    {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

    bool isHeld() const { return held; }

  private:
    QString name;
    bool held = false;
};
