#pragma once

#include <QStringList>
#include <QVariantList>

namespace platform::db {

// The values of one row by field name, as a write rule reads and changes them. Field names
// match as the engine matches them (ASCII letters without regard to case).
class RowValues {
  public:
    RowValues() = default;
    RowValues(QStringList fields, QVariantList values);

    const QStringList& fields() const { return names; }
    const QVariantList& values() const { return cells; }
    bool has(const QString& field) const;
    QVariant value(const QString& field) const; // null for an absent field
    // Changes a field's value; an absent field is left alone.
    void setValue(const QString& field, const QVariant& value);
    // The columns setValue() changed to another value.
    QList<int> changedColumns() const { return changed; }

  private:
    QStringList names;
    QVariantList cells;
    QList<int> changed;
};

} // namespace platform::db
