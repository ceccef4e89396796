#pragma once

#include <QList>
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

// While it lives, counts the rows the engine steps through in scans of whole tables on a
// connection, statement by statement: what tells a read by key from a read of every row.
class ScannedRows {
  public:
    explicit ScannedRows(const QSqlDatabase& connection);
    ~ScannedRows();
    ScannedRows(const ScannedRows&) = delete;
    ScannedRows& operator=(const ScannedRows&) = delete;

    // The rows scanned by the statements that read the table (named after FROM).
    int in(const QString& table) const;

  private:
    static int onStatementEnd(unsigned event, void* self, void* statement, void*);

    sqlite3* engine = nullptr;
    QList<QPair<QString, int>> scans; // each statement's text and the rows it scanned
};
