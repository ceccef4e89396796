#pragma once

#include "database/Database.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform::db {

// The data control a window binds its grids and boxes to: a record source (a whole table
// in stored order, or a SELECT over one table with bound values), all rows fetched, a
// current row, moves, and a pending edit that is written when the row is left, on
// update(), and when the owning window closes.
class DataControl : public QObject {
    Q_OBJECT
public:
    explicit DataControl(QObject* parent = nullptr);
    ~DataControl() override;

    void setDatabase(const Database& database);
    Database database() const;

    // SELECT rowid, * FROM table ORDER BY rowid
    bool setTable(const QString& table);
    // SELECT rowid, * FROM table <clause>; clause is our own SQL ("WHERE x LIKE ? ORDER BY y"),
    // every value in it bound.
    bool setQuery(const QString& table, const QString& clause, const QVariantList& params = {});
    // Re-runs the record source and goes to the first row.
    bool refresh();

    QString table() const;
    QStringList fields() const;
    int fieldIndex(const QString& field) const; // -1 when absent

    int recordCount() const;
    int position() const; // 0-based; -1 when there is no current row
    bool isBof() const;
    bool isEof() const;
    bool moveFirst();
    bool moveLast();
    bool moveNext();
    bool movePrevious();
    bool moveTo(int row);

    // The current row, with its pending edit.
    QVariant value(const QString& field) const;
    void setValue(const QString& field, const QVariant& value);
    // Any row as fetched (the current row with its pending edit).
    QVariant valueAt(int row, int column) const;
    void setValueAt(int row, int column, const QVariant& value); // moves to the row first
    qint64 rowidAt(int row) const;

    void addNew();            // a new row becomes current and pending
    bool isEditing() const;   // a pending edit or a pending new row
    bool isAddingNew() const;
    bool update();            // writes the pending edit in one transaction
    void cancelUpdate();
    bool deleteCurrent();     // by rowid; the next row becomes current
    QString lastError() const;

    // Writes the pending edit when `window` closes.
    void writePendingOnClose(QWidget* window);

signals:
    void repositioned();          // the current row changed or was re-read
    void rowsReset();             // the record source was re-read
    void rowChanged(int row);     // a row's values changed
    void rowInserted(int row);
    void rowRemoved(int row);
    void failed(const QString& message);

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace platform::db
