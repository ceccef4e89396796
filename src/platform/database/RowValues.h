#pragma once

#include "platform/database/Database.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

namespace platform::db {

// The values of one row by field name, as a write rule reads and changes them. Field names
// match as the engine matches them (ASCII letters without regard to case).
//
// A data control gives its rule the row as the file holds it too, so that the rule can tell
// what the edit changes; the rule may then refuse the write, or have other rows of the table
// written with it, in its transaction.
class RowValues {
  public:
    // Another row of the same table written with this one: its new values, written only while
    // the file holds `asRead` in it (as a data control writes its own rows).
    struct OtherRow {
        qint64 rowid;
        FieldValues values;
        FieldValues asRead;
    };

    RowValues() = default;
    RowValues(QStringList fields, QVariantList values);
    // A stored row with its edit: `stored` as the file holds it under `rowid`.
    RowValues(QStringList fields, QVariantList values, qint64 rowid, QVariantList stored);

    const QStringList& fields() const { return names; }
    const QVariantList& values() const { return cells; }
    bool has(const QString& field) const;
    QVariant value(const QString& field) const; // null for an absent field
    // Changes a field's value; an absent field is left alone.
    void setValue(const QString& field, const QVariant& value);
    // The columns setValue() changed to another value.
    QList<int> changedColumns() const { return changed; }

    qint64 rowid() const { return storedRowid; } // 0 for a row the file does not hold yet
    // As the file holds it before this write; null for a new row or an absent field.
    QVariant storedValue(const QString& field) const;

    void writeWith(OtherRow row) { others.append(std::move(row)); }
    const QList<OtherRow>& otherRows() const { return others; }
    // Nothing is written, the edit kept, and `why` said as a refused write is. A refusal of the
    // value the user gave `field` names it: the user who leaves the row is offered to drop the
    // edit, or to stay with that field's box in the focus (DataControl::writeOrLeave()).
    void refuse(const QString& why, const QString& field = {})
    {
        refusal = why;
        refusedAt = field;
    }
    const QString& refused() const { return refusal; }
    const QString& refusedField() const { return refusedAt; }

  private:
    QStringList names;
    QVariantList cells;
    QList<int> changed;
    qint64 storedRowid = 0;
    QVariantList stored;
    QList<OtherRow> others;
    QString refusal;
    QString refusedAt;
};

} // namespace platform::db
