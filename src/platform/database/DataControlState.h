#pragma once

// A data control's state, for the control's own sources.

#include "platform/database/DataControl.h"

#include <QHash>
#include <QPointer>

#include <optional>
#include <vector>

namespace platform::db {

// The whole table in stored order (setTable()).
inline const QString storedOrder = QStringLiteral("ORDER BY rowid");

// The order the rows of a record source come in when it is the whole table in a known order:
// the fields of orderClause(), none for stored order; nothing for any other record source.
std::optional<QStringList> wholeTableOrder(const QString& clause, const QVariantList& params);

// The order the rows were last in before they were put in another, to put them back in it
// without sorting them again: kept while no change of a row took a row out of it.
struct KeptOrder {
    QStringList fields; // none for stored order
    RowStore::Order rows;
};

struct DataControl::State {
    Database database;
    QString table;
    QString clause;
    QVariantList params;
    QStringList fields;
    RowStore rows;
    int current = -1;             // -1 before the first row, rows.size() past the last
    QHash<int, QVariant> pending; // by column: the edit of the current row not yet written
    bool editing = false;
    bool addingNew = false;
    int rowBeforeNew = -1;
    QString lastError;
    // The field of the value the file or the write rule refused in the last write, when that is
    // why it failed.
    std::optional<QString> refusedField;
    bool mendTaken = false;
    WriteRule writeRule;
    QHash<QString, QString> captions; // by field in lower case
    QHash<QString, ValueKind> kinds;  // of text fields, by field in lower case
    bool writing = false;             // inside the door: moves and re-reads wait for the write
    bool announcing = false;
    bool movedWhileAnnouncing = false;
    QPointer<QObject> closingWindow;
    bool windowClosing = false; // asked to close, not yet hidden
    // While the rows are the whole table in a known order (wholeTableOrder()), that order: the
    // rows before `placed` are in it as a read gives them, those from it on were added since
    // (appended, new rows written) and wait for their places.
    std::optional<QStringList> order;
    int placed = 0;
    std::optional<KeptOrder> kept;
    // The file's mark as the read of the rows held found it; forgotten at any change of the
    // rows.
    std::optional<Database::WriteMark> heldSince;
    std::optional<std::vector<int>> newAtReset; // rowsNewAtReset()

    int count() const { return rows.rowCount(); }
    bool onRow() const { return current >= 0 && current < count(); }

    void dropPending()
    {
        pending.clear();
        editing = false;
        addingNew = false;
    }
};

} // namespace platform::db
