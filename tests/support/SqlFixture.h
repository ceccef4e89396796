#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3;

// Runs statements on a data file through a connection of the test's own, so a test can
// shape a shipped file before a window opens it. False (with a warning) on any failure.
bool runSql(const QString& path, const QStringList& statements);
// The first column of the first row of a query, or an invalid value.
QVariant querySingle(const QString& path, const QString& sql);
// Fills with zeros the page that holds the rows of `table`, as a disk that lost it: the file's
// first page, naming the tables, stays whole. False when it could not be done.
bool blankTablePage(const QString& path, const QString& table);

// Every value of every table of the file, keyed "table/rowid/field", as text; "NULL" for none.
QMap<QString, QString> storedValues(const QString& path);

// While it lives, counts what the engine reads on a connection: the rows it steps through in
// scans of whole tables, statement by statement, which tell a read by key from a read of every
// row; the pages it reads from the file, not finding them in its cache; and the statements it
// runs, by their text, and whether each was prepared for that run.
class EngineReads {
  public:
    explicit EngineReads(const QSqlDatabase& connection);
    ~EngineReads();
    EngineReads(const EngineReads&) = delete;
    EngineReads& operator=(const EngineReads&) = delete;

    // The rows scanned by the statements that read the table (named after FROM).
    int rowsScannedIn(const QString& table) const;
    int pagesRead() const;
    // The statements run that read the table (named after FROM).
    int statementsReading(const QString& table) const;
    // The statements run for the first time since the engine prepared them.
    int statementsPrepared() const;
    // The text of every statement run, in the order they ran.
    QStringList statements() const;

  private:
    static int onStatementEnd(unsigned event, void* self, void* statement, void*);
    int pagesReadInAll() const;

    sqlite3* engine = nullptr;
    int pagesBefore = 0;
    struct Run {
        QString sql;
        int rowsScanned = 0;
        bool firstRun = false;
    };
    QList<Run> runs;
};
